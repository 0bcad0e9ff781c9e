#pragma once
// Writing the database's current source of tracked objects into their files, started by the user: every
// enabled object of a project, or one object. The source is always read fresh; nothing is staged or committed.
#include <cstddef>
#include <string_view>
#include <vector>

#include "git/kayit.h"
#include "ortak/sonuc.h"

namespace git {

// Positions of the enabled objects, in list order.
std::vector<std::size_t> senkronlanacak_indeksler(const std::vector<GitTrackedObject>& v);

// The count of files written. The first failing fetch or write ends the run with its text: the files written
// before it stay, the registry records nothing.
Sonuc<std::size_t> git_proje_senkronla(kabuk::Uygulama& u, std::string_view proje_ad);
// The object named exactly (enabled or not); its updated record.
Sonuc<GitTrackedObject> git_izlenen_senkronla_tek(kabuk::Uygulama& u, std::string_view proje_ad,
                                                  std::string_view owner, std::string_view tip,
                                                  std::string_view ad);

}  // namespace git
