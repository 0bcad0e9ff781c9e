#!/usr/bin/python3
"""Writes the data-import fixtures: a workbook by openpyxl and hand-made ones by zipfile (stored, deflated, bzip2)."""
import datetime
import os
import zipfile

import openpyxl

DIZIN = os.path.dirname(os.path.abspath(__file__))

kitap = openpyxl.Workbook()
sayfa = kitap.active
sayfa.title = "Veri"
sayfa.append(["EMPNO", "ENAME", "HIREDATE", "SAL", "ACTIVE"])
sayfa.append([7369, "SMITH & <CO>", datetime.datetime(2023, 3, 15), 800.5, True])
sayfa.append([7499, "ALLEN", datetime.datetime(2023, 3, 15, 12, 30), None, False])
sayfa["G3"] = "far"
kitap.create_sheet("Ikinci").append(["not", "this"])
kitap.save(os.path.join(DIZIN, "openpyxl.xlsx"))

ICERIK = {
    "[Content_Types].xml": '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>',
    "xl/workbook.xml": '<?xml version="1.0"?><workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
    '<sheets><sheet name="First" sheetId="2" r:id="rId7"/><sheet name="Other" sheetId="1" r:id="rId1"/></sheets></workbook>',
    "xl/_rels/workbook.xml.rels": '<?xml version="1.0"?><Relationships>'
    '<Relationship Id="rId1" Type="ws" Target="worksheets/sheet1.xml"/>'
    '<Relationship Id="rId7" Type="ws" Target="/xl/worksheets/sheet2.xml"/></Relationships>',
    "xl/worksheets/sheet1.xml": '<worksheet><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>wrong sheet</t></is></c></row></sheetData></worksheet>',
    "xl/worksheets/sheet2.xml": '<worksheet><sheetData>'
    '<row r="1"><c r="A1" t="inlineStr"><is><t>A</t></is></c><c r="C1" t="inlineStr"><is><r><t>B</t></r><r><t xml:space="preserve"> &amp;amp; &#x3C;b&#62;</t></r></is></c></row>'
    '<row r="2"><c r="A2" t="b"><v>1</v></c><c t="str"><v>x &quot;y&quot;</v></c><c r="C2" s="1"><v>45000</v></c><c r="D2" t="s"><v>1</v></c><c r="E2" t="s"><v>9</v></c><c r="F2" s="2"><v>3</v></c></row>'
    '<row r="3"/>'
    '</sheetData></worksheet>',
    "xl/sharedStrings.xml": '<sst><si><t>shared</t></si><si><r><t>ri</t></r><r><t>ch</t></r></si></sst>',
    "xl/styles.xml": '<styleSheet><numFmts count="1"><numFmt numFmtId="170" formatCode="[$-409]d/m/yy;@"/>'
    '<numFmt numFmtId="171" formatCode="#,##0.00 &quot;days&quot;"/></numFmts>'
    '<cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="170" applyNumberFormat="1"/><xf numFmtId="171"/></cellXfs></styleSheet>',
}

for ad, yontem in (("elle-stored.xlsx", zipfile.ZIP_STORED), ("elle-deflated.xlsx", zipfile.ZIP_DEFLATED), ("elle-bzip2.xlsx", zipfile.ZIP_BZIP2)):
    with zipfile.ZipFile(os.path.join(DIZIN, ad), "w", yontem) as z:
        for yol, metin in ICERIK.items():
            z.writestr(yol, metin)
