#pragma once
// The DDL of one export job as it goes into the script: the metadata API's text rewritten as the DDL options ask
// (OR REPLACE, length semantics, sequence start, segment attributes, schema names), the user's find-and-replace
// rules, and an optional DROP in front. Pure text work, shared by the job runner and the DDL preview so both
// produce the same DDL; safe to call from every worker thread at once.
#include <string>
#include <string_view>
#include <vector>

#include "export/export_kosu.h"

namespace export_kosu {

// A `Ddl` job that writes only the object's grants or comments: the scope names "GRANT" or "COMMENT" but not
// the object's own type.
bool yalniz_sozluk_isi(const Is& is, const std::vector<std::string>& tipler);

// The statement that drops the job's object before it is created again, or "" when `drop` is "yok". Database
// links and public synonyms get their own syntax (a link name cannot carry a schema); a scheduler job is
// dropped through DBMS_SCHEDULER in a PL/SQL block ended by a "/" line.
std::string drop_cumlesi(const Is& is, const DdlAyar& ayar);

// The processed text, ending in exactly one line feed. Never fails: a user rule that does not compile or that
// reaches the match limit is skipped and leaves a note ("kural '<bul>': <why>") in `notlar`.
std::string ddl_son_islem(std::string_view ddl, const Is& is, const DdlAyar& ayar,
                          const std::vector<std::string>& tipler, std::vector<std::string>& notlar);

}  // namespace export_kosu
