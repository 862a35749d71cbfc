// A group's own turn and flips carried into its members as the sheet shows them: each
// member's centre flipped and turned about the group's centre, its rotation the group's plus
// its own (minus its own under one flip of the group), its flips its own reversed by the
// group's; nested groups compose.
#include <gtest/gtest.h>

#include "tests/spreadsheet/xlsx_drawing/drawing_book.h"

namespace vx::spreadsheet::xlsx {
namespace {

using testing::DrawingXml;
using testing::LoadDrawingBook;

std::string Emu(double points) {
  return std::to_string(static_cast<long long>(points * 12700));
}

std::string Xfrm(double x, double y, double cx, double cy, const std::string& turn = "",
                 bool child = false) {
  return "<a:xfrm" + turn + "><a:off x=\"" + Emu(x) + "\" y=\"" + Emu(y) + "\"/><a:ext cx=\"" +
         Emu(cx) + "\" cy=\"" + Emu(cy) + "\"/>" +
         (child ? "<a:chOff x=\"" + Emu(x) + "\" y=\"" + Emu(y) + "\"/><a:chExt cx=\"" + Emu(cx) +
                      "\" cy=\"" + Emu(cy) + "\"/>"
                : "") +
         "</a:xfrm>";
}

std::string Member(const std::string& name, const std::string& xfrm) {
  return "<xdr:sp><xdr:nvSpPr><xdr:cNvPr id=\"3\" name=\"" + name +
         "\"/><xdr:cNvSpPr/></xdr:nvSpPr><xdr:spPr>" + xfrm +
         "<a:prstGeom prst=\"rect\"/></xdr:spPr></xdr:sp>";
}

std::string Group(const std::string& name, const std::string& xfrm, const std::string& members) {
  return "<xdr:grpSp><xdr:nvGrpSpPr><xdr:cNvPr id=\"2\" name=\"" + name +
         "\"/><xdr:cNvGrpSpPr/></xdr:nvGrpSpPr><xdr:grpSpPr>" + xfrm + "</xdr:grpSpPr>" + members +
         "</xdr:grpSp>";
}

// A 100 x 100 pt group at (100, 100), its child space its own box: member A (40 x 20 at the
// group's corner, turned 30 degrees and flipped vertically), B (40 x 30 at 160, 170), and an
// inner group (40 x 40 at 100, 160, flipped horizontally) holding C (20 x 10 at its corner).
std::unique_ptr<model::Workbook> Book(const std::string& turn) {
  const std::string inner = Group("Inner", Xfrm(100, 160, 40, 40, " flipH=\"1\"", true),
                                  Member("C", Xfrm(100, 160, 20, 10)));
  const std::string group =
      Group("G", Xfrm(100, 100, 100, 100, turn, true),
            Member("A", Xfrm(100, 100, 40, 20, " rot=\"1800000\" flipV=\"1\"")) +
                Member("B", Xfrm(160, 170, 40, 30)) + inner);
  return LoadDrawingBook(
      {.drawing = DrawingXml("<xdr:absoluteAnchor><xdr:pos x=\"" + Emu(100) + "\" y=\"" + Emu(100) +
                             "\"/><xdr:ext cx=\"" + Emu(100) + "\" cy=\"" + Emu(100) + "\"/>" +
                             group + "<xdr:clientData/></xdr:absoluteAnchor>")});
}

struct Shown {
  double left, top, rotation;
  bool flipH, flipV;
};

void Expect(const model::DrawingObject& object, const Shown& expected) {
  SCOPED_TRACE(std::string(object.name.begin(), object.name.end()));
  const model::Placement shown = model::ShownPlacement(object);
  EXPECT_NEAR(shown.box.left, expected.left, 1e-9);
  EXPECT_NEAR(shown.box.top, expected.top, 1e-9);
  EXPECT_NEAR(shown.rotation, expected.rotation, 1e-9);
  EXPECT_EQ(shown.flipH, expected.flipH);
  EXPECT_EQ(shown.flipV, expected.flipV);
  // The box keeps its size whatever the group does.
  EXPECT_DOUBLE_EQ(shown.box.width, object.bounds.width);
}

TEST(GroupTurns, MembersTakeTheGroupsTurnAndFlips) {
  const struct {
    const char* turn;
    Shown a, b;
  } cases[] = {
      {"", {100, 100, 30, false, true}, {160, 170, 0, false, false}},
      {" rot=\"5400000\"", {170, 110, 120, false, true}, {95, 165, 90, false, false}},
      {" flipH=\"1\"", {160, 100, 330, true, true}, {100, 170, 0, true, false}},
      {" rot=\"5400000\" flipV=\"1\"", {90, 110, 60, false, false}, {165, 165, 90, false, true}},
      {" flipH=\"1\" flipV=\"1\"", {160, 180, 30, true, false}, {100, 100, 0, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.turn);
    const auto book = Book(c.turn);
    const model::DrawingObject& group = book->sheets.at(0)->drawing.at(0);
    ASSERT_EQ(group.members.size(), 3u);
    EXPECT_DOUBLE_EQ(group.bounds.left, 100);  // a square keeps its anchored box when turned
    Expect(group.members[0], c.a);
    Expect(group.members[1], c.b);
  }
}

TEST(GroupTurns, NestedGroupsCompose) {
  const auto book = Book(" rot=\"5400000\"");
  const model::DrawingObject& inner = book->sheets.at(0)->drawing.at(0).members.at(2);
  Expect(inner, {100, 100, 90, true, false});
  // Flipped about the inner group's centre, then turned about the outer group's.
  Expect(inner.members.at(0), {125, 125, 90, true, false});
  // Unturned, members keep the boxes their frames give.
  EXPECT_DOUBLE_EQ(inner.members.at(0).bounds.left, 100);
  EXPECT_DOUBLE_EQ(inner.members.at(0).bounds.top, 160);
}

}  // namespace
}  // namespace vx::spreadsheet::xlsx
