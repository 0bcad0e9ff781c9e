#pragma once
// What the Oracle driver (oracledb 26, thin mode) answers when a connect fails or a connection is lost, word for
// word as it builds them, for the tests that script such failures. Thin mode never answers a connect with a TNS
// code of its own (ORA-12541, ORA-12514, ORA-12170); the server's ORA codes come with the driver's help line, and
// those that end the session wrapped in NJS-500.
namespace surucu_hatasi {

// Nothing listens at the port.
inline constexpr const char* REDDEDILDI =
    "NJS-503: connection to host db1 port 1521 could not be established. (CONNECTION_ID=AJjpHM/+1yNN6tkHDdHc6A==)\n"
    "connect ECONNREFUSED 192.0.2.10:1521";
// The listener accepted and never answered.
inline constexpr const char* ZAMAN_ASIMI =
    "NJS-510: connection to host db1 port 1521 timed out. Request exceeded \"connectTimeout\" of 30 seconds. "
    "(CONNECTION_ID=uTlxfTfDF/PuFAh8xDvOEg==)";
// The other side closed: at a connect, a listener that accepted and closed; in a session, the socket's end.
inline constexpr const char* KAPANDI =
    "NJS-500: connection to Oracle Database was closed or broken\n"
    "NJS-521: connection to host db1 port 1521 received end-of-file on communication channel. "
    "(CONNECTION_ID=yJnBpWXpdFLcEvH6hY0Qyw==)";
// The socket broke under a session (a reset from the network).
inline constexpr const char* KOPTU =
    "NJS-500: connection to Oracle Database was closed or broken\n"
    "NJS-501: connection to host db1 port 1521 terminated unexpectedly. (CONNECTION_ID=Xk2c0m9WQlmkq1Hc3vJ9dA==)\n"
    "read ECONNRESET";
// The listener does not offer the service.
inline constexpr const char* SERVIS_YOK =
    "NJS-518: cannot connect to Oracle Database. Service \"ORCL\" is not registered with the listener at host db1 "
    "port 1521. (CONNECTION_ID=95CSOtTILjRQADGaHj+e/A==)";
// The database refuses the log-on.
inline constexpr const char* SIFRE_YANLIS =
    "ORA-01017: invalid credential or not authorized; logon denied\n"
    "Help: https://docs.oracle.com/error-help/db/ora-01017/";
// The session was killed on the server.
inline constexpr const char* OTURUM_SONLANDIRILDI =
    "NJS-500: connection to Oracle Database was closed or broken\n"
    "ORA-00028: your session has been killed\n"
    "Help: https://docs.oracle.com/error-help/db/ora-00028/";

}  // namespace surucu_hatasi
