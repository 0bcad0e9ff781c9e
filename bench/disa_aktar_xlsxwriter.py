# The anchor of the XLSX export benchmark: python3-xlsxwriter in constant_memory mode writing the same rows.
# Arguments: a JSON-lines file of distinct rows (arrays of cells, null for NULL), the workbook to write and the
# number of rows to write (the distinct rows used over again). Reading the rows is not timed; the writing is,
# and its seconds are printed as the only line.
import json
import sys
import time

import xlsxwriter

with open(sys.argv[1], encoding="utf-8") as f:
    basliklar = json.loads(f.readline())
    satirlar = [json.loads(s) for s in f]
toplam = int(sys.argv[3])

bas = time.perf_counter()
kitap = xlsxwriter.Workbook(sys.argv[2], {"constant_memory": True})
sayfa = kitap.add_worksheet()
sayfa.write_row(0, 0, basliklar)
for n in range(toplam):
    for k, deger in enumerate(satirlar[n % len(satirlar)]):
        if deger is None:
            continue
        if isinstance(deger, str):
            sayfa.write_string(n + 1, k, deger)
        else:
            sayfa.write_number(n + 1, k, deger)
kitap.close()
print(time.perf_counter() - bas)
