#pragma once
// Owners of libgit2 objects, so that every return path frees what a call opened.
#include <git2.h>

#include <memory>

namespace git {

template <class T, void (*Birak)(T*)>
struct Serbest {
  void operator()(T* p) const { Birak(p); }
};
using Depo = std::unique_ptr<git_repository, Serbest<git_repository, git_repository_free>>;
using Nesne = std::unique_ptr<git_object, Serbest<git_object, git_object_free>>;
using Girdi = std::unique_ptr<git_tree_entry, Serbest<git_tree_entry, git_tree_entry_free>>;
using Blob = std::unique_ptr<git_blob, Serbest<git_blob, git_blob_free>>;
using Agac = std::unique_ptr<git_tree, Serbest<git_tree, git_tree_free>>;
using Commit = std::unique_ptr<git_commit, Serbest<git_commit, git_commit_free>>;
using Dizin = std::unique_ptr<git_index, Serbest<git_index, git_index_free>>;
using DurumListesi = std::unique_ptr<git_status_list, Serbest<git_status_list, git_status_list_free>>;
using Imza = std::unique_ptr<git_signature, Serbest<git_signature, git_signature_free>>;
using Yuruyus = std::unique_ptr<git_revwalk, Serbest<git_revwalk, git_revwalk_free>>;
using Referans = std::unique_ptr<git_reference, Serbest<git_reference, git_reference_free>>;
using Uzak = std::unique_ptr<git_remote, Serbest<git_remote, git_remote_free>>;
using NotluCommit = std::unique_ptr<git_annotated_commit, Serbest<git_annotated_commit, git_annotated_commit_free>>;
using DalGezgini = std::unique_ptr<git_branch_iterator, Serbest<git_branch_iterator, git_branch_iterator_free>>;

// A status entry's path (without rename detection old and new are the same); null when it has none.
inline const char* durum_yolu(const git_status_entry* e) {
  const git_diff_delta* d = e->head_to_index ? e->head_to_index : e->index_to_workdir;
  if (!d) return nullptr;
  return d->old_file.path ? d->old_file.path : d->new_file.path;
}

}  // namespace git
