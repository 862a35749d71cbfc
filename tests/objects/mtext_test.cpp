// The MText conversion of shape text: when it runs, and the codes of paragraphs, bullets,
// numbering, indents, bold and underline.
#include <gtest/gtest.h>

#include "objects/shape_text.h"

namespace vx {
namespace {

// Builds a paragraph with only its text set. The expected strings show that the other fields'
// defaults give no bullet and no paragraph indent code, b0 in the font group, and no \L before the
// text.
MTextParagraph Plain(std::u16string text) {
  MTextParagraph paragraph;
  paragraph.text = std::move(text);
  return paragraph;
}

// Bullet type 2 marks a numbered paragraph. With the default style 3, number 1 renders as "1."
// then a tab. Style 2 renders number 2 as "2)". Style 1 renders no number and no tab, only the
// list indent.
MTextParagraph Numbered(std::u16string text, std::int32_t number, std::int32_t style = 3) {
  MTextParagraph paragraph = Plain(std::move(text));
  paragraph.bulletType = 2;
  paragraph.bulletStyle = style;
  paragraph.bulletNumber = number;
  return paragraph;
}

// Both tests must pass: more than ten UTF-16 units and at least two line feeds. "One\nTwo\nThree"
// has 13 units and two feeds, so it is the only case that converts.
TEST(MText, RunsOnlyForMoreThanTenUnitsWithTwoLineFeeds) {
  EXPECT_FALSE(NeedsMTextConversion(u"0123456789\n"));  // 11 units, one line feed
  EXPECT_FALSE(NeedsMTextConversion(u"a\nb\nc"));       // two line feeds, 5 units
  EXPECT_TRUE(NeedsMTextConversion(u"One\nTwo\nThree"));
  EXPECT_FALSE(NeedsMTextConversion(u""));
}

// Each paragraph is trimmed of its outer spaces, so " Two " gives Two. It is wrapped in a group
// that sets the shape's font, and paragraphs are joined by \P. Plain paragraphs carry no paragraph
// indent code.
TEST(MText, PlainParagraphsInTheShapesFont) {
  EXPECT_EQ(MakeMText({Plain(u"One"), Plain(u" Two "), Plain(u"Three")}, u"Arial"),
            u"\u0002{\\fArial|b0|i0|c1|p0;One}\\P{\\fArial|b0|i0|c1|p0;Two}\\P"
            u"{\\fArial|b0|i0|c1|p0;Three}");
}

// A plain paragraph after list items emits \pi0,l0,tz; to cancel the hanging indent. Bold turns b0
// into b1 inside the font group, and underline puts \L in front of the text.
TEST(MText, NumberedListThenAPlainParagraphResetsTheIndents) {
  MTextParagraph bold = Plain(u"After");
  bold.bold = true;
  bold.underline = true;
  EXPECT_EQ(MakeMText({Numbered(u"First", 1), Numbered(u"Second", 2, 2), bold}, u"Arial"),
            u"\u0002\\pxi-3,l3,t3;{\\fArial|b0|i0|c1|p0;1.}\t{\\fArial|b0|i0|c1|p0;First}"
            u"\\P\\pxi-3,l3,t3;{\\fArial|b0|i0|c1|p0;2)}\t{\\fArial|b0|i0|c1|p0;Second}"
            u"\\P\\pi0,l0,tz;{\\fArial|b1|i0|c1|p0;\\LAfter}");
}

// Braces and backslashes in the text pass through as they are. The bullet character is drawn in
// the bullet's own font. Indent level 2 doubles the left indent to l6 and uses tz where numbering
// uses t3.
TEST(MText, BulletsDeeperLevelsOtherStylesAndEmptyParagraphs) {
  MTextParagraph bullet = Plain(u"Dot {x} \\ y");
  bullet.bulletType = 1;
  bullet.indentLevel = 2;
  bullet.bulletFontName = u"Symbol";
  bullet.bulletCharacter = u'\u00B7';
  MTextParagraph roman = Numbered(u"Roman", 4, 1);  // a style without a code: indent alone
  EXPECT_EQ(MakeMText({bullet, Plain(u"  "), roman}, u"Calibri"),
            u"\u0002\\pxi-3,l6,tz;{\\fSymbol|b0|i0|c1|p0;\u00B7}\t{\\fCalibri|b0|i0|c1|p0;Dot {x} "
            u"\\ y}"
            u"\\P\\P\\pi0,l0,tz;{\\fCalibri|b0|i0|c1|p0;}"
            u"\\P\\pxi-3,l3,t3;{\\fCalibri|b0|i0|c1|p0;Roman}");
}

}  // namespace
}  // namespace vx
