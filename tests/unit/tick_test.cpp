/*
 * Runs RunTick at chosen clock readings and at each reading of a day, and compares its draws,
 * window position and sentence with what is expected. Two readings have fully fixed results, and
 * two tests probe the position bounds on very small and very large screens. The day-long test
 * passes each sentence to two shape checkers, which match it against the vocabulary tables and the
 * words left in ApologyState. RunTick must therefore have run on that same state before a checker
 * is called.
 */
#include "tick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "vocabulary.h"

using apology::ApologyState;
using apology::ClockReading;
using apology::ScreenSize;

TEST(RunTick, ReproducesTheReferenceTicks) {
  struct Case {
    ClockReading reading;
    std::array<std::uint16_t, 10> draws;
    std::uint16_t top, left;
    std::string_view sentence;
  };
  const Case cases[] = {
      {{12, 34, 56, 78},
       {19, 16, 6, 10, 3, 0, 10, 336, 714, 46},
       336,
       714,
       "I`m earnestly passionately aggrieved about my adulterous deceptions"},
      {{10, 0, 0, 2},
       {9, 7, 5, 19, 3, 1, 0, 32, 38, 34},
       32,
       38,
       "would you like me to say sorry again?"},
  };
  for (const Case& c : cases) {
    ApologyState state;
    const apology::Tick tick = apology::RunTick(state, c.reading, {1024, 768});
    EXPECT_EQ(tick.draws, c.draws);
    EXPECT_EQ(tick.top, c.top);
    EXPECT_EQ(tick.left, c.left);
    EXPECT_EQ(tick.sentence, c.sentence);
    // The state must keep the same sentence that the returned tick reports.
    EXPECT_EQ(state.Sentence.view(), c.sentence);
  }
}

// A bound is the screen size less a margin, raised to at least 1. With 300 taken off the width,
// 299 gives -1, so the bound becomes 1 and column 0 is the one choice left. The 100 readings keep
// a 0 from passing by luck.
TEST(RunTick, ScreensWithoutRoomPinTheWindowToTheirEdge) {
  struct Case {
    ScreenSize screen;
    bool row_pinned, column_pinned;
  };
  const Case cases[] = {
      {{300, 275}, true, true},  {{200, 150}, true, true},   {{0, 0}, true, true},
      {{299, 768}, false, true}, {{1024, 100}, true, false}, {{-5, -5}, true, true},
  };
  for (const Case& c : cases) {
    for (int hundredths = 0; hundredths < 100; ++hundredths) {
      ApologyState state;
      const auto tick = apology::RunTick(state, {12, 34, 56, hundredths}, c.screen);
      // A false flag leaves that coordinate unchecked; it does not demand a value above 0.
      if (c.row_pinned) {
        EXPECT_EQ(tick.top, 0);
      }
      if (c.column_pinned) {
        EXPECT_EQ(tick.left, 0);
      }
    }
  }
}

TEST(RunTick, HugeScreensClampTheBoundInsteadOfWrapping) {
  // 65835 - 300 = 65535 fits; anything wider must not wrap to a small bound.
  std::uint16_t widest = 0;
  for (int hundredths = 0; hundredths < 100; ++hundredths) {
    ApologyState state;
    // 70000 - 300 = 69700, which cut to 16 bits would be 4164. No column could then pass 4163, far
    // below the 30000 asked for after the loop.
    widest = std::max(widest, apology::RunTick(state, {1, 2, 3, hundredths}, {70000, 70000}).left);
  }
  EXPECT_GT(widest, 30000);
}

namespace {

// Removes `prefix` from the front of `text`, if it is there.
bool Consume(std::string_view& text, std::string_view prefix) {
  // On a mismatch the text stays as it was; an empty prefix succeeds and removes nothing.
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

// True when `sentence` is opening + first adverb + [blank + second adverb] + blank + regret
// + " about my " + qualifier + subject, with the words the state says were drawn.
bool HasComposedShape(std::string_view sentence, const ApologyState& state) {
  using namespace apology::vocabulary;
  const auto opening = std::find_if(Openings.begin(), Openings.end(),
                                    [&](std::string_view o) { return sentence.starts_with(o); });
  if (opening == Openings.end()) return false;
  sentence.remove_prefix(opening->size());
  // No blank is consumed here, so the one between opening and adverb has to be part of either
  // word.
  if (!Consume(sentence, state.FirstIntensifier.view())) return false;
  std::string_view without_second = sentence;
  // The chain may eat the blank, or the adverb too, before it fails, so the position ahead of it
  // is kept in without_second. The closing blank is tested but not consumed, because the regret
  // step below needs it.
  if (Consume(sentence, " ") && Consume(sentence, state.SecondIntensifier.view()) &&
      sentence.starts_with(" ")) {
    without_second = sentence;
  }
  sentence = without_second;
  if (!Consume(sentence, " ") || !Consume(sentence, state.Regret.view()) ||
      !Consume(sentence, " about my ") || !Consume(sentence, state.Qualifier.view())) {
    return false;
  }
  return std::find(ConductSubjects.begin(), ConductSubjects.end(), sentence) !=
         ConductSubjects.end();
}

// True when `sentence` is the canned line for `outcome`, built with the first adverb.
bool IsCannedLine(std::string_view sentence, std::uint16_t outcome, const ApologyState& state) {
  using namespace apology::vocabulary;
  // Outcomes past the table, and the one entry that has no line, belong to composed sentences.
  if (outcome >= CannedApologies.size() || outcome == kCannedWithoutLine) return false;
  const CannedLine& line = CannedApologies[outcome];
  if (!line.withIntensifier) return sentence == line.text;
  // Each Consume shortens the local view, so the order must be text, adverb, tail; nothing may be
  // left over.
  return Consume(sentence, line.text) && Consume(sentence, state.FirstIntensifier.view()) &&
         sentence == line.tail;
}

}  // namespace

TEST(RunTick, EveryReadingOfTheDayGivesAnApologyInPlace) {
  using namespace apology::vocabulary;
  const ScreenSize screens[] = {{1024, 768}, {640, 480}, {300, 275}, {200, 150}};
  std::size_t longest_composed = 0, longest_canned = 0;
  std::vector<bool> canned_seen(kCannedOutcomes);
  for (std::int32_t t = 0; t < apology::kHundredthsPerDay; ++t) {
    const ClockReading reading = apology::FromHundredths(t);
    // The four screens share this state, so the later runs also show that a used state yields the
    // same sentence.
    ApologyState state;
    apology::Tick first;
    apology::Phrase first_sentence;
    for (const ScreenSize& screen : screens) {
      const auto tick = apology::RunTick(state, reading, screen);
      // The lowest bound is 1, so position 0 passes even where the margin exceeds the screen.
      const int rows = std::max(screen.height - apology::kJumpMarginY, 1);
      const int columns = std::max(screen.width - apology::kJumpMarginX, 1);
      if (tick.top >= rows || tick.left >= columns) {
        FAIL() << "off the screen at t=" << t << " on " << screen.width << "x" << screen.height;
      }
      // The loop variable is a reference, so its address tells the first screen from the others.
      if (&screen == screens) {
        first = tick;
        first_sentence = tick.sentence;
      }
      if (tick.sentence != first_sentence.view())
        FAIL() << "the screen changed the sentence at " << t;
    }

    const std::string_view sentence = first_sentence.view();
    const std::uint16_t outcome = first.draws[9];
    // The index is not range-checked: the last draw has to stay below kCannedOutcomes.
    canned_seen[outcome] = true;
    if (IsCannedLine(sentence, outcome, state)) {
      longest_canned = std::max(longest_canned, sentence.size());
    } else if (HasComposedShape(sentence, state)) {
      longest_composed = std::max(longest_composed, sentence.size());
    } else {
      FAIL() << "t=" << t << ": '" << sentence << "'";
    }
  }
  // The tables allow 106 characters; the clock readings of a day reach 105 of them.
  EXPECT_EQ(longest_composed, 105u);
  EXPECT_EQ(longest_canned, 60u);
  EXPECT_EQ(std::count(canned_seen.begin(), canned_seen.end(), true), 144);
}
