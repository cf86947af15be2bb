/*
 * Builds the apology text in a state that outlives the tick, with one random draw for each choice.
 * ApplyCannedApology reads the first intensifier that ComposeApology leaves behind, so it must run
 * second. Adding, dropping or reordering a draw changes what a given seed yields.
 */
#include "composer.h"

#include "vocabulary.h"

namespace apology {
namespace {

template <typename Table>
std::size_t Pick(RandomSource& random, const Table& table) {
  return random.DrawBelow(static_cast<std::uint16_t>(table.size()));
}

}  // namespace

void ComposeApology(ApologyState& state, RandomSource& random) {
  using namespace vocabulary;
  // Every word is drawn before the sentence's shape, whatever the shape turns out to be.
  state.FirstIntensifier = Intensifiers[Pick(random, Intensifiers)];
  state.SecondIntensifier = SecondIntensifier(Pick(random, Intensifiers));
  state.Regret = RegretWords[Pick(random, RegretWords)];
  state.Qualifier = ConductQualifiers[Pick(random, ConductQualifiers)];

  state.Sentence = Openings[Pick(random, Openings)];
  state.Sentence += state.FirstIntensifier.view();
  // The second adverb is already drawn and stored; this draw only decides whether the sentence
  // shows it.
  if (random.DrawBelow(2) == 0) {
    state.Sentence += " ";
    state.Sentence += state.SecondIntensifier.view();
  }
  const std::string_view subject = ConductSubjects[Pick(random, ConductSubjects)];
  state.Sentence += " ";
  state.Sentence += state.Regret.view();
  state.Sentence += " about my ";
  state.Sentence += state.Qualifier.view();
  state.Sentence += subject;
}

void ApplyCannedApology(ApologyState& state, RandomSource& random) {
  using namespace vocabulary;
  const std::size_t outcome = random.DrawBelow(kCannedOutcomes);
  if (outcome >= CannedApologies.size() || outcome == kCannedWithoutLine) return;
  const CannedLine& line = CannedApologies[outcome];
  state.Sentence = line.text;
  // Outcome 37 after the adverb "deeply" gives "I`m deeply regretful of the whole business".
  if (line.withIntensifier) {
    state.Sentence += state.FirstIntensifier.view();
    state.Sentence += line.tail;
  }
}

}  // namespace apology
