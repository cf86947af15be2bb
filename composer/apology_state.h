#pragma once

#include "phrase.h"

namespace apology {

// The working texts of the composer, kept from tick to tick.
struct ApologyState {
  Phrase Sentence;           // after a tick, the text the label shows
  Phrase FirstIntensifier;   // used by every opening and by three canned lines
  Phrase SecondIntensifier;  // the optional second adverb
  Phrase Regret;             // the word of regret
  Phrase Qualifier;          // stands between "about my" and the subject
};

}  // namespace apology
