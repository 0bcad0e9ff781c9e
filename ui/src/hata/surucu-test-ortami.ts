// What the Oracle driver (oracledb 26, thin mode) answers when a connect fails or a connection is lost, word for
// word as it builds them (lib/errors.js, lib/thin/sqlnet): for the tests that script such failures. Thin mode
// never answers a connect with a TNS code of its own (ORA-12541, ORA-12514, ORA-12170); the server's ORA codes
// come with the driver's help line, and those that end the session wrapped in NJS-500.
export const SURUCU = {
  // Nothing listens at the port.
  reddedildi:
    "NJS-503: connection to host db1 port 1521 could not be established. (CONNECTION_ID=AJjpHM/+1yNN6tkHDdHc6A==)\nconnect ECONNREFUSED 192.0.2.10:1521",
  // The listener accepted and never answered.
  zamanAsimi:
    'NJS-510: connection to host db1 port 1521 timed out. Request exceeded "connectTimeout" of 30 seconds. (CONNECTION_ID=uTlxfTfDF/PuFAh8xDvOEg==)',
  // The other side accepted and closed at once (at a connect), or the socket reached its end (in a session).
  kapandi:
    "NJS-500: connection to Oracle Database was closed or broken\nNJS-521: connection to host db1 port 1521 received end-of-file on communication channel. (CONNECTION_ID=yJnBpWXpdFLcEvH6hY0Qyw==)",
  // The socket broke (a reset from the network).
  koptu:
    "NJS-500: connection to Oracle Database was closed or broken\nNJS-501: connection to host db1 port 1521 terminated unexpectedly. (CONNECTION_ID=Xk2c0m9WQlmkq1Hc3vJ9dA==)\nread ECONNRESET",
  servisYok:
    'NJS-518: cannot connect to Oracle Database. Service "ORCL" is not registered with the listener at host db1 port 1521. (CONNECTION_ID=95CSOtTILjRQADGaHj+e/A==)',
  sidYok:
    'NJS-519: cannot connect to Oracle Database. SID "ORCL" is not registered with the listener at host db1 port 1521. (CONNECTION_ID=PCa1khWhotUtjgCj/YtnCg==)',
  listenerReddetti:
    "NJS-511: connection to listener at host db1 port 1521 was refused. (CONNECTION_ID=o7sJaRo4oWZUgSoPno5gow==)\nCause: ORA-12519",
  // What answered is no listener: a reply the driver cannot read.
  bozukPaket: "NJS-509: internal error: invalid packet type or malformed packet received",
  tnsKlasoruYok: "NJS-516: no configuration directory set or available to search for tnsnames.ora",
  aliasYok: 'NJS-517: cannot connect to Oracle Database. Unable to find "PRODDB" in "/etc/oracle/tnsnames.ora"',
  tnsDosyasiYok: "NJS-520: cannot connect to Oracle Database. File tnsnames.ora not found in /etc/oracle",
  tls: "NJS-506: connection to host db1 port 2484 encountered TLS handshake failure. (CONNECTION_ID=AOWYrOX7T/wdHMgY/CMB+g==)\nClient network socket disconnected before secure TLS connection was established",
  dizeParametresi: "NJS-512: invalid connection string parameters.\nIPC protocol not supported",
  sunucuBulunamadi:
    "NJS-530: The host addresses or URLs provided by the connect string are incorrect or unresolvable in your network.",
  oturumSonlandirildi:
    "NJS-500: connection to Oracle Database was closed or broken\nORA-00028: your session has been killed\nHelp: https://docs.oracle.com/error-help/db/ora-00028/",
  sifreYanlis: "ORA-01017: invalid credential or not authorized; logon denied\nHelp: https://docs.oracle.com/error-help/db/ora-01017/",
  sifreDoldu: "ORA-28001: the password has expired\nHelp: https://docs.oracle.com/error-help/db/ora-28001/",
} as const;
