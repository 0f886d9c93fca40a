// Keys and waits on the emulated PC.
#include <gtest/gtest.h>

#include "pc/bios.h"
#include "terminal/key_decoder.h"
#include "tests/support/headless_pc.h"

namespace {

// While the terminal cannot show the screen, a key would act on what the
// user cannot see: it is dropped with a bell.
TEST(BiosKeysTest, KeysAreDroppedWhileTheScreenIsHidden) {
  HeadlessPc h;
  h.display.hidden = true;
  h.Text("ab");
  EXPECT_EQ(ReadKey(h.pc), keys::kEsc);  // both dropped, then the script's end
  EXPECT_TRUE(h.pc.inputClosed);
  EXPECT_EQ(h.display.bells, 2);

  HeadlessPc shown;
  shown.Text("a");
  EXPECT_EQ(ReadKey(shown.pc).character, 'a');
  EXPECT_EQ(shown.display.bells, 0);
}

TEST(BiosKeysTest, AKeyCutsAWaitShortAndIsUsedUp) {
  HeadlessPc h;
  h.Wait(500'000);
  h.Text("xy");
  WaitSecondsOrKey(h.pc, 3);
  EXPECT_NEAR(h.clock.MonotonicMicros(), 500'000, 60'000);
  EXPECT_EQ(ReadKey(h.pc).character, 'y');  // "x" ended the wait and did nothing else

  HeadlessPc hidden;  // a key typed while the screen cannot be seen does not count
  hidden.display.hidden = true;
  hidden.Text("x");
  WaitSecondsOrKey(hidden.pc, 1);
  EXPECT_NEAR(hidden.clock.MonotonicMicros(), 990'000, 60'000);
  EXPECT_EQ(hidden.display.bells, 1);

  HeadlessPc idle;  // no key: the whole wait
  WaitSecondsOrKey(idle.pc, 2);
  EXPECT_NEAR(idle.clock.MonotonicMicros(), 1'980'000, 60'000);
}

}  // namespace
