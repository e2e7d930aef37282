/*
 * Turns the leading bytes of a fuzz input into a short run of key and mouse presses, leaving the
 * rest of the input for the caller.
 */
#include "screen_keys.h"

#include <cstdlib>
#include <iterator>

#include "screenkit/display.h"
#include "screenkit/headless.h"
#include "screenkit/keys.h"

namespace screenkit_fuzz {
namespace {

constexpr unsigned kKeys[] = {key::Esc,   key::Enter, key::Backspace, key::Tab,  key::ShiftTab,
                              key::Up,    key::Down,  key::Left,      key::Right, key::Home,
                              key::End,   key::PgUp,  key::PgDn,      key::Space, key::MouseHere,
                              key::F1,    'a',        'O',            '1',        '#'};
constexpr unsigned kMostKeys = 16;

}  // namespace

void PrepareScreen() {
  fuzz_support::ScratchDirectory();
  screenkit::headless::use();
  if (!disp_Init(pc_ModeCurrent)) std::abort();
}

void QueueKeys(fuzz_support::InputReader& input) {
  screenkit::headless::clear_queue();
  // The remainder by 17 gives 0 to 16 presses.
  const unsigned count = input.Byte() % (kMostKeys + 1);
  for (unsigned i = 0; i < count; ++i) {
    const std::uint8_t choice = input.Byte();
    if (choice >= 0xF0) {
      // A mouse press somewhere on the screen.
      screenkit::headless::push_mouse(input.Byte() % 25, input.Byte() % 80);
    } else {
      // Choices 0 to 239 land here, so each of the 20 keys gets 12 byte values; 45, for example,
      // picks entry 5, key::Up.
      screenkit::headless::push_key(kKeys[choice % std::size(kKeys)]);
    }
  }
}

}  // namespace screenkit_fuzz
