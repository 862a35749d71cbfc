// Raw numbers of the spreadsheet object model's enumerations that the add-in and the host
// exchange (the add-in carries them to the drawing unchanged).
#pragma once

#include <cstdint>

namespace vx::excel {

// The status of a call the application refuses while it cannot take calls (an edit in
// progress, a modal dialog): imports end on it quietly, whatever step it hits.
constexpr std::uint32_t kCallRejected = 0x800AC472;

// Shared constants.
constexpr std::int32_t xlNone = -4142;
constexpr std::int32_t xlAutomatic = -4105;
constexpr std::int32_t xlA1 = 1;

// Horizontal and vertical alignment.
constexpr std::int32_t xlGeneral = 1;
constexpr std::int32_t xlLeft = -4131;
constexpr std::int32_t xlCenter = -4108;
constexpr std::int32_t xlRight = -4152;
constexpr std::int32_t xlFill = 5;
constexpr std::int32_t xlJustify = -4130;
constexpr std::int32_t xlCenterAcrossSelection = 7;
constexpr std::int32_t xlDistributed = -4117;
constexpr std::int32_t xlTop = -4160;
constexpr std::int32_t xlBottom = -4107;

// Orientation of the text.
constexpr std::int32_t xlHorizontal = -4128;
constexpr std::int32_t xlVertical = -4166;
constexpr std::int32_t xlUpward = -4171;
constexpr std::int32_t xlDownward = -4170;

// Underline styles.
constexpr std::int32_t xlUnderlineStyleNone = -4142;
constexpr std::int32_t xlUnderlineStyleSingle = 2;
constexpr std::int32_t xlUnderlineStyleDouble = -4119;
constexpr std::int32_t xlUnderlineStyleSingleAccounting = 4;
constexpr std::int32_t xlUnderlineStyleDoubleAccounting = 5;

// Border indices (Borders.Item).
constexpr std::int32_t xlDiagonalDown = 5;
constexpr std::int32_t xlDiagonalUp = 6;
constexpr std::int32_t xlEdgeLeft = 7;
constexpr std::int32_t xlEdgeTop = 8;
constexpr std::int32_t xlEdgeBottom = 9;
constexpr std::int32_t xlEdgeRight = 10;

// Border line styles and weights.
constexpr std::int32_t xlContinuous = 1;
constexpr std::int32_t xlDash = -4115;
constexpr std::int32_t xlDashDot = 4;
constexpr std::int32_t xlDashDotDot = 5;
constexpr std::int32_t xlDot = -4118;
constexpr std::int32_t xlDouble = -4119;
constexpr std::int32_t xlSlantDashDot = 13;
constexpr std::int32_t xlLineStyleNone = -4142;
constexpr std::int32_t xlHairline = 1;
constexpr std::int32_t xlThin = 2;
constexpr std::int32_t xlMedium = -4138;
constexpr std::int32_t xlThick = 4;

// Interior patterns.
constexpr std::int32_t xlPatternNone = -4142;
constexpr std::int32_t xlPatternSolid = 1;
constexpr std::int32_t xlPatternAutomatic = -4105;

// Range.Find.
constexpr std::int32_t xlByRows = 1;
constexpr std::int32_t xlByColumns = 2;
constexpr std::int32_t xlNext = 1;
constexpr std::int32_t xlPrevious = 2;

// FormatCondition.Type.
constexpr std::int32_t xlCellValue = 1;
constexpr std::int32_t xlExpression = 2;
constexpr std::int32_t xlColorScale = 3;
constexpr std::int32_t xlDatabar = 4;
constexpr std::int32_t xlTop10 = 5;
constexpr std::int32_t xlIconSets = 6;
constexpr std::int32_t xlUniqueValues = 8;
constexpr std::int32_t xlTextString = 9;
constexpr std::int32_t xlBlanksCondition = 10;
constexpr std::int32_t xlTimePeriod = 11;
constexpr std::int32_t xlAboveAverageCondition = 12;
constexpr std::int32_t xlNoBlanksCondition = 13;
constexpr std::int32_t xlErrorsCondition = 16;
constexpr std::int32_t xlNoErrorsCondition = 17;

// FormatCondition.Operator.
constexpr std::int32_t xlBetween = 1;
constexpr std::int32_t xlNotBetween = 2;
constexpr std::int32_t xlEqual = 3;
constexpr std::int32_t xlNotEqual = 4;
constexpr std::int32_t xlGreater = 5;
constexpr std::int32_t xlLess = 6;
constexpr std::int32_t xlGreaterEqual = 7;
constexpr std::int32_t xlLessEqual = 8;

}  // namespace vx::excel
