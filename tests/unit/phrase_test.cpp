/*
 * A phrase holds at most 255 characters, and whatever goes beyond that is dropped without an
 * error, both on assignment and on joining.
 */
#include "phrase.h"

#include <gtest/gtest.h>

#include <string>

using apology::Phrase;

TEST(Phrase, AssignmentKeepsTheFirst255Characters) {
  const std::string exact(255, 'a');
  EXPECT_EQ(Phrase(exact).view(), exact);

  const std::string longer = exact + "bcd";
  Phrase p;
  p = longer;
  EXPECT_EQ(p.size(), 255u);
  EXPECT_EQ(p.view(), exact);
}

TEST(Phrase, JoinKeepsTheFirst255Characters) {
  Phrase p(std::string(250, 'x'));
  // Five places are left after 250, so "12345" fits and "678" is lost. The next join finds no room
  // and changes nothing.
  p += "12345678";
  EXPECT_EQ(p.view(), std::string(250, 'x') + "12345");
  p += "more";
  EXPECT_EQ(p.size(), 255u);

  p = "short";  // a full phrase can be reused
  p += " again";
  EXPECT_EQ(p.view(), "short again");
}

TEST(Phrase, StartsEmpty) {
  Phrase p;
  EXPECT_TRUE(p.empty());
  p += "";
  EXPECT_EQ(p.view(), "");
}
