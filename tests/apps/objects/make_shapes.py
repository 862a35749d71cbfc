"""Writes shapes.xlsx: a worksheet with a text box, three pictures, two charts and a button
over a small table, for the `vornetrix import` object tests. Usage: make_shapes.py OUT_DIR"""
import os
import sys

import xlsxwriter

out_dir = sys.argv[1]
images = os.path.join(os.path.dirname(os.path.abspath(__file__)), "images")
os.makedirs(out_dir, exist_ok=True)
book = xlsxwriter.Workbook(os.path.join(out_dir, "shapes.xlsx"))
sheet = book.add_worksheet("Sheet1")

sheet.write_row("A1", ["Month", "Sales", "Costs"])
for row, (month, sales, costs) in enumerate(
        [("Jan", 120, 80), ("Feb", 150, 95), ("Mar", 90, 70), ("Apr", 180, 110)], start=1):
    sheet.write_row(row, 0, [month, sales, costs])

sheet.insert_textbox("E2", "Summary\nSales grew in April\nCosts stayed flat",
                     {"width": 200, "height": 80,
                      "font": {"name": "Arial", "size": 12, "bold": True, "color": "#C00000"},
                      "align": {"vertical": "middle", "horizontal": "center"}})
sheet.insert_image("A8", os.path.join(images, "red.png"))
sheet.insert_image("C8", os.path.join(images, "photo.jpg"))
sheet.insert_image("E8", os.path.join(images, "dot.gif"), {"x_scale": 20, "y_scale": 20})

column = book.add_chart({"type": "column"})
column.add_series({"name": "Sales", "categories": "=Sheet1!$A$2:$A$5",
                   "values": "=Sheet1!$B$2:$B$5"})
column.add_series({"name": "Costs", "categories": "=Sheet1!$A$2:$A$5",
                   "values": "=Sheet1!$C$2:$C$5"})
column.set_title({"name": "Sales and costs"})
sheet.insert_chart("A12", column, {"x_scale": 0.6, "y_scale": 0.6})

pie = book.add_chart({"type": "pie"})
pie.add_series({"name": "Sales", "categories": "=Sheet1!$A$2:$A$5",
                "values": "=Sheet1!$B$2:$B$5"})
sheet.insert_chart("F12", pie, {"x_scale": 0.5, "y_scale": 0.5})

sheet.insert_button("I2", {"caption": "Refresh", "width": 80, "height": 30})
book.close()
