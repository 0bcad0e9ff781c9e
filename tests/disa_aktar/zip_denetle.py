# Python's own ZIP reader over an archive: the first bad entry (None when every CRC checks), the names as it
# decodes them (UTF-8 when flag bit 11 is set, else CP437) and each entry's flag bits. One JSON line.
import json
import sys
import zipfile

with zipfile.ZipFile(sys.argv[1]) as z:
    bilgi = z.infolist()
    print(json.dumps({"bozuk": z.testzip(), "adlar": [i.filename for i in bilgi],
                      "bayraklar": [i.flag_bits for i in bilgi]}, ensure_ascii=False))
