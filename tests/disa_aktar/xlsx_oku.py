# openpyxl's reading of a workbook's first sheet: every row as a list of cells, each null (empty) or
# [kind, value] with kind "n" for a number and "s" for a text. One JSON line.
import json
import sys

import openpyxl

kitap = openpyxl.load_workbook(sys.argv[1])
sayfa = kitap.worksheets[0]


def hucre(c):
    if c.value is None:
        return None
    if isinstance(c.value, (int, float)) and not isinstance(c.value, bool):
        return ["n", c.value]
    return ["s", c.value]


satirlar = [[hucre(c) for c in satir] for satir in sayfa.iter_rows()]
print(json.dumps({"sayfalar": kitap.sheetnames, "satirlar": satirlar}, ensure_ascii=False))
