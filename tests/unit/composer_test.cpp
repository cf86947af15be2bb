/*
 * The composer is run with seeded random sources, and its sentences and number of draws are
 * checked. Composing takes seven draws; the canned step takes one more and either replaces the
 * sentence or leaves it. Where a test needs a certain outcome, it searches the seeds for one that
 * gives it.
 */
#include "composer.h"

#include <gtest/gtest.h>

#include <string>

#include "vocabulary.h"

using apology::ApologyState;
using apology::RandomSource;

namespace {

// A source whose first draw below `bound` is `outcome`, found by trying seeds in turn.
RandomSource SourceDrawingFirst(std::uint16_t bound, std::uint16_t outcome) {
  // `outcome` must be below `bound`, or the search never ends. The probe has already advanced and
  // recorded a draw, so a new source with the same seed is returned: its first draw is still to
  // come.
  for (std::uint32_t seed = 0;; ++seed) {
    RandomSource probe;
    probe.Seed(seed);
    if (probe.DrawBelow(bound) == outcome) {
      RandomSource random;
      random.Seed(seed);
      return random;
    }
  }
}

}  // namespace

TEST(ComposeApology, AlwaysMakesSevenDrawsAndRewritesEveryField) {
  for (std::uint32_t seed = 0; seed < 2000; ++seed) {
    ApologyState state;
    state.Qualifier = "left over";
    RandomSource random;
    // The product wraps at 32 bits. The factor is odd, so the 2000 seeds all differ, and they
    // spread over the whole range instead of staying small.
    random.Seed(seed * 2654435761u);
    apology::ComposeApology(state, random);
    ASSERT_EQ(random.draws().size(), 7u);
    // The qualifier may rightly be empty, so it is only checked to have changed; the other fields
    // must hold a word.
    EXPECT_NE(state.Qualifier.view(), "left over");
    EXPECT_FALSE(state.FirstIntensifier.empty());
    EXPECT_FALSE(state.SecondIntensifier.empty());
    EXPECT_FALSE(state.Regret.empty());
  }
}

TEST(ComposeApology, EmptyQualifierLeavesTwoBlanks) {
  for (std::uint32_t seed = 0;; ++seed) {
    ApologyState state;
    RandomSource random;
    random.Seed(seed);
    apology::ComposeApology(state, random);
    // The fourth draw picks the qualifier, and 0 picks the empty one. The first seed that draws it
    // ends the loop.
    if (random.draws()[3] != 0) continue;
    EXPECT_TRUE(state.Qualifier.empty());
    // The blanks on both sides of the qualifier remain when it is empty.
    EXPECT_NE(state.Sentence.view().find(" about my  "), std::string_view::npos)
        << state.Sentence.view();
    break;
  }
}

TEST(ComposeApology, EveryQualifierOutcomeHasAWord) {
  // Outcome 2 would otherwise leave the last tick's qualifier behind.
  EXPECT_EQ(apology::vocabulary::ConductQualifiers[2], "absurd");
  // Entry 0 is skipped because it is the empty qualifier.
  for (std::size_t i = 1; i < apology::vocabulary::ConductQualifiers.size(); ++i) {
    EXPECT_FALSE(apology::vocabulary::ConductQualifiers[i].empty()) << i;
  }
}

TEST(ComposeApology, SecondVariantDiffersOnlyInEntryFour) {
  using namespace apology::vocabulary;
  for (std::size_t i = 0; i < Intensifiers.size(); ++i) {
    // One check covers both sides: entry 4 must differ and the others must be equal.
    EXPECT_EQ(SecondIntensifier(i) == Intensifiers[i], i != 4) << i;
  }
  EXPECT_EQ(SecondIntensifier(4), "increadibly");
}

TEST(ApplyCannedApology, ReplacesOrKeepsTheSentenceByOutcome) {
  struct Case {
    std::uint16_t outcome;
    std::string_view expected;
  };
  // Outcomes 15, 25 and 37 build in the first intensifier, here "deeply", and must match down to
  // the blanks. Outcomes 2, 44 and 143, the highest below 144, keep the sentence.
  const Case cases[] = {
      {0, "I am so sorry"},
      {2, "composed"},
      {15, "I apologise deeply"},
      {25, "...But did I mention howdeeply sorry I am?"},
      {34, "would you like me to say sorry again?"},
      {37, "I`m deeply regretful of the whole business"},
      {43, "I`m not above admitting I made a mistake"},
      {44, "composed"},
      {143, "composed"},
  };
  for (const Case& c : cases) {
    ApologyState state;
    state.Sentence = "composed";
    state.FirstIntensifier = "deeply";
    RandomSource random = SourceDrawingFirst(144, c.outcome);
    apology::ApplyCannedApology(state, random);
    EXPECT_EQ(state.Sentence.view(), c.expected) << c.outcome;
    EXPECT_EQ(random.draws().size(), 1u);
  }
}
