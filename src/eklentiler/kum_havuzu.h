#pragma once
// Starting a plugin's programs so that they see only what the user approved: inside a bubblewrap sandbox (no
// session bus, runtime folder, keyring, data folder or home; the system's read-only folders, a private /tmp and
// the plugin's own folder), with an environment of our choosing, ending with the core. Where user namespaces are
// not available the same start runs without the sandbox, once the user accepted that for the plugin. The ids of
// what was started are kept in a file of the data folder, so a start after a kill ends what the last run left.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ortak/sonuc.h"

namespace kum_havuzu {

struct Ayar {
  std::filesystem::path klasor;  // the plugin folder: its working folder, the one folder it may write
  std::filesystem::path program; // already confined (an absolute path)
  std::vector<std::string> args;
  std::vector<std::string> ortam;  // "NAME=value": the whole environment it gets
  bool ag = false;                 // shares the network (its model server on loopback, a database)
  bool girdi_borusu = false;       // standard input from a pipe, else the null device
  bool cikti_borusu = false;       // standard output into a pipe, else inherited
  bool korumasiz = false;          // without the sandbox: the user accepted full rights for this plugin
  // The record of started processes (empty: none kept).
  std::filesystem::path kayit;
};

struct Baslatilan {
  pid_t pid = -1;
  // Inside the sandbox: its first process (the namespace's init), as bubblewrap reported it. Ending it ends
  // everything in the sandbox, even where the sandbox had not yet tied itself to `pid`'s death; -1 when unknown.
  pid_t ic_pid = -1;
  int stdin_fd = -1;   // non-blocking
  int stdout_fd = -1;
};

// Errors are the system's text.
Sonuc<Baslatilan> baslat(const Ayar& a);

// Whether the sandbox can run here (checked once by starting it); tests may decide it.
bool kullanilabilir();
void kullanilabilir_zorla(std::optional<bool> deger);

// The clock-tick count since boot at which a process started (/proc/<pid>/stat), to tell a reused id apart.
std::optional<std::uint64_t> baslama_ani(pid_t pid);

// The process record: started processes are added, ended ones removed; `kalanlari_bitir` ends every recorded
// process whose start time still matches (its whole group) and empties the record.
void kayda_ekle(const std::filesystem::path& kayit, pid_t pid);
void kayittan_sil(const std::filesystem::path& kayit, pid_t pid);
void kalanlari_bitir(const std::filesystem::path& kayit);

}  // namespace kum_havuzu
