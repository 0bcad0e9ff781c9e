// What the Oracle driver (oracledb 26, thin mode) answers when a connect fails or a connection is lost, word for
// word as it builds them, for the walks that script such failures: thin mode never answers a connect with a TNS
// code of its own (ORA-12541, ORA-12514, ORA-12170); the server's ORA codes come with the driver's help line, and
// those that end the session wrapped in NJS-500. The host is the one the walks' definitions name.
export const SURUCU = Object.freeze({
  // A listener that accepted and closed at once (at a connect), or the socket's end (in a session).
  kapandi:
    "NJS-500: connection to Oracle Database was closed or broken\n" +
    "NJS-521: connection to host 127.0.0.1 port 1521 received end-of-file on communication channel. (CONNECTION_ID=yJnBpWXpdFLcEvH6hY0Qyw==)",
  // The socket broke under a session (a reset from the network).
  koptu:
    "NJS-500: connection to Oracle Database was closed or broken\n" +
    "NJS-501: connection to host 127.0.0.1 port 1521 terminated unexpectedly. (CONNECTION_ID=Xk2c0m9WQlmkq1Hc3vJ9dA==)\n" +
    "read ECONNRESET",
  reddedildi:
    "NJS-503: connection to host 127.0.0.1 port 1521 could not be established. (CONNECTION_ID=AJjpHM/+1yNN6tkHDdHc6A==)\n" +
    "connect ECONNREFUSED 127.0.0.1:1521",
  sifreDoldu: "ORA-28001: the password has expired\nHelp: https://docs.oracle.com/error-help/db/ora-28001/",
});
