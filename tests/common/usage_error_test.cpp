#include "usage_error.h"

#include <gtest/gtest.h>

#include <string>

using apology::Quoted;

TEST(usage_error, QuotesTextAsOneReadableLine) {
  struct Case {
    std::string text;
    std::string quoted;
  };
  const Case cases[] = {
      {"", "''"},
      {"--bogus", "'--bogus'"},
      {"a\nb\tc\x7f", "'a?b?c?'"},
      // C1 controls too (NEL, CSI), as a UTF-8 terminal would act on them; not what follows.
      {"a\xc2\x85z\xc2\x9b[2J\xc2\x9f\xc2\xa0", "'a?z?[2J?\u00a0'"},
      // Well-formed UTF-8 stays as it is.
      {"caf\u00e9 \u65e5\u672c \U0001f600 \uff0d\uff0djson \u2212n \uff11",
       "'caf\u00e9 \u65e5\u672c \U0001f600 \uff0d\uff0djson \u2212n \uff11'"},
      // Every byte that starts no whole character is escaped, and only that byte.
      {"caf\xe9", "'caf\\xe9'"},
      {"\xc3", "'\\xc3'"},                             // cut short at the end
      {"\xe6\x97x", "'\\xe6\\x97x'"},                  // cut short before ASCII
      {"\xc0\xaf", "'\\xc0\\xaf'"},                    // an overlong '/'
      {"\xe0\x80\xaf", "'\\xe0\\x80\\xaf'"},           // the same in three bytes
      {"\xed\xa0\x80", "'\\xed\\xa0\\x80'"},           // a surrogate
      {"\xf4\x90\x80\x80", "'\\xf4\\x90\\x80\\x80'"},  // past U+10FFFF
      {"\xff\xfe", "'\\xff\\xfe'"},
      {"\x80\xc3\xa9", "'\\x80\u00e9'"},
      // What would reorder the line or show as nothing is named by its code point: the
      // bidirectional controls, the zero-width characters, the separators, the rest of the
      // default-ignorable ones; what surrounds each range shows as it is.
      {"a\u202eb", "'a\\u202eb'"},
      {"\u2066\u2067\u2068\u2069\u202a\u202d\u200e\u200f\u061c",
       "'\\u2066\\u2067\\u2068\\u2069\\u202a\\u202d\\u200e\\u200f\\u061c'"},
      {"--json\u200b \u200c\u200d\u2060\ufeff\u00ad",
       "'--json\\u200b \\u200c\\u200d\\u2060\\ufeff\\u00ad'"},
      {"a\u2028b\u2029c", "'a\\u2028b\\u2029c'"},
      {"\ufe0f\u3164\U000e0041\U000e0100\U0001d173",
       "'\\ufe0f\\u3164\\U000e0041\\U000e0100\\U0001d173'"},
      {"\u200a\u2010\u2027\u202f\u205f\u2070\ufffc\U000e1000",
       "'\u200a\u2010\u2027\u202f\u205f\u2070\ufffc\U000e1000'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Quoted(c.text), c.quoted);
  }
}

TEST(usage_error, CutsALongTextAtACharacterWithAnEllipsis) {
  struct Case {
    std::string text;
    std::string quoted;
  };
  const std::string eighty(80, 'a');
  const Case cases[] = {
      {eighty, "'" + eighty + "'"},
      {eighty + "b", "'" + eighty + "\u2026'"},
      {std::string(130 * 1024, 'x'), "'" + std::string(80, 'x') + "\u2026'"},
      // Counted in characters, an escaped byte as one: no character is cut in two.
      {std::string(79, 'a') + "\u65e5\u672c", "'" + std::string(79, 'a') + "\u65e5\u2026'"},
      {std::string(79, 'a') + "\xe9\xe9", "'" + std::string(79, 'a') + "\\xe9\u2026'"},
      {std::string(79, 'a') + "\u202e\u202e", "'" + std::string(79, 'a') + "\\u202e\u2026'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Quoted(c.text), c.quoted) << c.text.size() << " bytes";
  }
}
