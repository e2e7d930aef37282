# Every target of the project compiles with warnings on; the build is kept clean.
add_compile_options(-Wall -Wextra)
