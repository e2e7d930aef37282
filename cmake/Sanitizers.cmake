# The second configuration of the test command: AddressSanitizer and
# UndefinedBehaviorSanitizer over everything, and any report is fatal.
option(TABULON_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(TABULON_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
