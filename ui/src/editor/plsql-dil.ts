// The editor's language "plsql": word lists, language configuration and the Monarch tokenizer. Plain data, so
// the tokenizer can be checked without an editor on the page.
import type { languages } from "monaco-editor";

export const PLSQL = "plsql";

export const ANAHTAR_KELIMELER: readonly string[] = [
  "select", "from", "where", "insert", "update", "delete", "merge", "into", "values", "set", "begin", "end",
  "declare", "procedure", "function", "package", "body", "is", "as", "return", "if", "then", "else", "elsif",
  "case", "when", "loop", "for", "while", "exit", "continue", "cursor", "type", "record", "table", "index", "view",
  "trigger", "sequence", "synonym", "and", "or", "not", "in", "exists", "between", "like", "null", "distinct",
  "union", "all", "minus", "intersect", "group", "by", "having", "order", "asc", "desc", "connect", "start",
  "with", "nocycle", "prior", "join", "inner", "outer", "left", "right", "full", "on", "exception", "raise",
  "pragma", "constant", "default", "out", "nocopy", "commit", "rollback", "savepoint", "grant", "revoke",
  "create", "alter", "drop", "truncate", "rename", "replace", "varchar2", "number", "date", "timestamp", "clob",
  "blob", "boolean", "pls_integer", "binary_integer", "integer", "char", "nvarchar2", "raw", "rowid", "urowid",
  "interval", "long", "float", "bulk", "collect", "forall", "limit", "open", "fetch", "close", "returning",
  "execute", "immediate", "authid", "definer", "current_user", "deterministic", "parallel_enable", "pipelined",
  "result_cache", "of", "nowait", "lock", "mode", "share", "exclusive", "sample", "partition", "subpartition",
  "over", "keep", "dense_rank", "first", "last", "rows", "range", "unbounded", "preceding", "following",
];

export const YERLESIKLER: readonly string[] = [
  "sysdate", "systimestamp", "user", "nvl", "nvl2", "coalesce", "decode", "to_char", "to_date", "to_number",
  "to_timestamp", "trunc", "round", "floor", "ceil", "abs", "mod", "power", "sqrt", "substr", "instr", "length",
  "upper", "lower", "initcap", "trim", "ltrim", "rtrim", "lpad", "rpad", "replace", "translate", "chr", "ascii",
  "concat", "greatest", "least", "sign", "add_months", "months_between", "last_day", "next_day", "extract",
  "count", "sum", "avg", "min", "max", "listagg", "row_number", "rank", "lag", "lead", "rownum", "level",
  "sqlcode", "sqlerrm", "dbms_output", "dbms_lob", "dbms_sql", "dbms_utility", "dbms_metadata", "dbms_scheduler",
  "utl_file", "utl_raw", "raise_application_error", "regexp_like", "regexp_substr", "regexp_replace",
  "regexp_instr", "regexp_count", "cast", "xmltype", "json_value", "json_query", "json_table", "no_data_found",
  "too_many_rows", "dup_val_on_index", "others", "value_error", "zero_divide",
];

export const OPERATORLER: readonly string[] = [
  "=", ">", "<", "<=", ">=", "<>", "!=", "||", "+", "-", "*", "/", ":=", "=>", "..", "%",
];

const ANAHTAR_KUMESI = new Set(ANAHTAR_KELIMELER);
export const anahtarKelimeMi = (kelime: string): boolean => ANAHTAR_KUMESI.has(kelime.toLowerCase());

export const plsqlDilAyari: languages.LanguageConfiguration = {
  comments: { lineComment: "--", blockComment: ["/*", "*/"] },
  brackets: [
    ["(", ")"],
    ["[", "]"],
  ],
  autoClosingPairs: [
    { open: "(", close: ")" },
    { open: "'", close: "'", notIn: ["string", "comment"] },
    { open: '"', close: '"', notIn: ["string"] },
  ],
  surroundingPairs: [
    { open: "(", close: ")" },
    { open: "'", close: "'" },
    { open: '"', close: '"' },
  ],
};

// The closing bracket of a q-quoted literal ends it only when a quote follows; a lone one is text.
const qDurumu = (kapanis: string): languages.IMonarchLanguageRule[] => {
  const k = kapanis === ">" ? ">" : "\\" + kapanis;
  return [
    [new RegExp(`[^${k}]+`), "string"],
    [new RegExp(`${k}'`), "string", "@pop"],
    [new RegExp(k), "string"],
  ];
};

export const plsqlMonarch: languages.IMonarchLanguage = {
  ignoreCase: true,
  unicode: true,
  defaultToken: "",
  keywords: [...ANAHTAR_KELIMELER],
  builtins: [...YERLESIKLER],
  operators: [...OPERATORLER],
  symbols: /[=><!:|+\-*/%.]+/,
  brackets: [
    { open: "(", close: ")", token: "delimiter.parenthesis" },
    { open: "[", close: "]", token: "delimiter.square" },
  ],
  tokenizer: {
    root: [
      // Blanks carry no class either way; matching them in one run keeps the lexer from stepping per character.
      [/\s+/, ""],
      [/--.*$/, "comment"],
      [/\/\*/, "comment", "@yorumBlok"],
      [/q'\[/, "string", "@qKose"],
      [/q'\{/, "string", "@qKivrik"],
      [/q'\(/, "string", "@qParantez"],
      [/q'</, "string", "@qAci"],
      // A point cannot travel in a state name (the lexer splits those on points), so it has a state of its own.
      [/q'\./, "string", "@qNokta"],
      [/q'(.)/, { token: "string", next: "@qGenel.$1" }],
      [/'/, "string", "@str"],
      [/"[^"]*"/, "identifier.quoted"],
      [/:[\p{L}_][\p{L}\p{N}_$#]*/u, "variable"],
      [/%\s*(?:type|rowtype|found|notfound|isopen|rowcount|bulk_rowcount|bulk_exceptions)(?![\p{L}\p{N}_$#])/u, "keyword"],
      [/\d+(?:\.\d+)?(?:e[+-]?\d+)?/, "number"],
      [
        /[\p{L}_$#][\p{L}\p{N}_$#]*/u,
        { cases: { "@keywords": "keyword", "@builtins": "predefined", "@default": "identifier" } },
      ],
      [/@symbols/, { cases: { "@operators": "operator", "@default": "" } }],
      [/[;,.]/, "delimiter"],
      [/[()[\]]/, "@brackets"],
    ],
    yorumBlok: [
      [/[^*/]+/, "comment"],
      [/\*\//, "comment", "@pop"],
      [/[*/]/, "comment"],
    ],
    str: [
      [/[^']+/, "string"],
      [/''/, "string.escape"],
      [/'/, "string", "@pop"],
    ],
    qKose: qDurumu("]"),
    qKivrik: qDurumu("}"),
    qParantez: qDurumu(")"),
    qAci: qDurumu(">"),
    qNokta: [
      [/\.'/, "string", "@pop"],
      [/./, "string"],
    ],
    // The state's second part is the delimiter that opened the literal.
    qGenel: [
      [/$S2'/, "string", "@pop"],
      [/./, "string"],
    ],
  },
};
