#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The fixed word tables. Each table's size is the bound of the draw that picks from it;
// a grave accent stands where an apostrophe would. Repeated entries are deliberate: they
// double the weight of their word.
namespace apology::vocabulary {

// Adverbs for the first intensifier, picked by DrawBelow(25).
inline constexpr std::array<std::string_view, 25> Intensifiers = {
    "really",        "very",         "extremely",      "profoundly",     "incredibly",
    "muchly",        "damn",         "well",           "entirely",       "monstrously",
    "indescribably", "deeply",       "mind-numbingly", "overwhelmingly", "intensely",
    "wildly",        "passionately", "stringently",    "sincerely",      "earnestly",
    "emotionaly",    "solemnly",     "gravely",        "unwaveringly",   "vehemently",
};

// The second intensifier's table differs from the first in this one entry only.
inline constexpr std::size_t kSecondVariantIndex = 4;
inline constexpr std::string_view kSecondVariantEntry = "increadibly";

constexpr std::string_view SecondIntensifier(std::size_t outcome) {
  return outcome == kSecondVariantIndex ? kSecondVariantEntry : Intensifiers[outcome];
}

// Words of regret, picked by DrawBelow(11).
inline constexpr std::array<std::string_view, 11> RegretWords = {
    "sorry",     "apologetic", "contrite",   "ashamed",  "regretful", "unhappy",
    "aggrieved", "repentant",  "remorseful", "penitent", "wretched",
};

// Qualifiers before the subject, picked by DrawBelow(21). Outcome 0 is empty on purpose.
inline constexpr std::array<std::string_view, 21> ConductQualifiers = {
    "",           "inappropriate",   "absurd",      "wretched",      "unpleasent",
    "unfitting",  "unbecoming",      "sinful",      "mischievous",   "nasty",
    "adulterous", "well documented", "impeachable", "inappropriate", "detrimental",
    "unpopular",  "reported",        "non-sexual",  "corrupt",       "perverted",
    "carnal",
};

// Sentence openings, picked by DrawBelow(5); each is followed by the first intensifier.
inline constexpr std::array<std::string_view, 5> Openings = {
    "I am ", "I find myself ", "I`m so ", "I`m ", "Please accept that I`m ",
};

// Subjects after the qualifier, picked by DrawBelow(17); each begins with a blank.
inline constexpr std::array<std::string_view, 17> ConductSubjects = {
    " actions",           " relationships",  " behaviour", " policies",   " seductions",
    " media appearances", " misconceptions", " conduct",   " demeanour",  " performance",
    " deceptions",        " actions",        " office",    " assertions", " obsessions",
    " technique",         " media circus",
};

// A canned line: `text`, or, for the three built at the moment of use,
// `text` + first intensifier + `tail`.
struct CannedLine {
  constexpr CannedLine(std::string_view fixed) : text(fixed) {}
  constexpr CannedLine(std::string_view head, std::string_view after_intensifier)
      : text(head), withIntensifier(true), tail(after_intensifier) {}

  std::string_view text;
  bool withIntensifier = false;
  std::string_view tail;
};

// Canned lines, picked by DrawBelow(kCannedOutcomes); outcome 2 and every outcome past
// the table have no line and keep the composed sentence.
inline constexpr std::size_t kCannedOutcomes = 144;
inline constexpr std::size_t kCannedWithoutLine = 2;
inline constexpr std::array<CannedLine, 44> CannedApologies = {{
    {"I am so sorry"},
    {"Did I say how sorry I was?"},
    {""},
    {"words cannot express my contrition!"},
    {"I wish to apologise profusely"},
    {"A thousand apologies"},
    {"I cannot apologise enough"},
    {"please accept my heartfelt apologies"},
    {"It`ll never happen again"},
    {"I didn`t inhale - I held my breath throughout!"},
    {"Sorry!!!!!!"},
    {"I would like to make it clear that I`m sorry for what I did!"},
    {"Sorry isn`t a big enough word"},
    {"I feel such remorse"},
    {"Please give me another chance"},
    {"I apologise ", ""},
    {"I want to take this chance to say I`m sorry"},
    {"Don`t blame me"},
    {"All I`m asking for is your forgiveness"},
    {"Please accept my humble grovelling"},
    {"I really am really very sorry... really"},
    {"I`ll never do it again - honest, guv"},
    {"I want to move forward"},
    {"How many times do I have to say this?"},
    {"OK - I`m sorry - will that do now?"},
    {"...But did I mention how", " sorry I am?"},
    {"I`d like to make a formal apology"},
    {"I`d just like to say I`m sorry"},
    {"I feel a deep and profound sorrow"},
    {"Sorry, folks"},
    {"What I did was inappropriate - I accept that now!"},
    {"Oral sex is not real sex"},
    {"Just give me a chance to apologise"},
    {"Sorry again!"},
    {"would you like me to say sorry again?"},
    {"I regret everything"},
    {"Forgive me my sins"},
    {"I`m ", " regretful of the whole business"},
    {"Just popped by to say sorry"},
    {"I hope you don`t mind me nipping in to apologise"},
    {"Sorry sorry sorry sorry sorry sorry sorry sorry..."},
    {"Would this be a good time to apologise again?"},
    {"I can apologise for the next 15 years if it will help"},
    {"I`m not above admitting I made a mistake"},
}};

}  // namespace apology::vocabulary
