/*
 * Reads every source file into a map sorted by entry name, checks the names, writes the map out as
 * a zip with libzip, then writes a manifest with the checksum of the finished file. Everything is
 * collected and checked before the output is opened, so a bad source leaves an earlier bundle as
 * it was. Helpers report a failure by logging it and returning false, which Pack turns into an
 * empty optional. The map must outlive the archive, because libzip reads the file contents
 * straight from it.
 */
#include "bundle_packer.h"

#include <zip.h>

#include <map>
#include <string>

#include "platform/asset_bundle.h"
#include "platform/bundle_manifest.h"
#include "platform/crc32.h"
#include "platform/file_system.h"
#include "platform/log.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

struct PackEntry {
  fs::path file;
  std::string data;
};

using EntryMap = std::map<std::string, PackEntry>;  // by entry name: the sorted order of the bundle

// The match is case-sensitive, so ".PNG" is not an asset kind. An extension added here also needs
// a row in kindOf in CheckAssetNames, whose at() throws for one it lacks.
bool IsAssetExtension(const std::string& ext) {
  return ext == ".tsv" || ext == ".txt" || ext == ".json" || ext == ".png" || ext == ".ogg" || ext == ".wav";
}

// Pictures and sounds are compressed already; deflating them again only costs time at load.
bool IsCompressed(const std::string& ext) { return ext == ".png" || ext == ".ogg"; }

// Returns false so that callers can log and leave in one statement.
bool Fail(const std::string& text) {
  Debug::LogError("bundle builder: " + text);
  return false;
}

bool AddEntry(EntryMap& entries, const std::string& name, const fs::path& file) {
  if (name.find('\\') != std::string::npos) return Fail("entry name with a backslash: " + file.string());
  if (!IsAssetExtension(fs::path(name).extension().string())) {
    // A skipped file counts as success, so a stray file in a source folder does not stop the pack.
    Debug::LogWarning("bundle builder: not an asset kind, skipped: " + file.string());
    return true;
  }
  std::error_code ec;
  // The size is checked before the file is read into memory. ec is tested after the call has set
  // it, so a file whose size cannot be read is refused as well.
  if (fs::file_size(file, ec) > AssetBundle::kMaxEntryBytes || ec) {
    return Fail("unreadable or larger than the entry limit: " + file.string());
  }
  std::optional<std::string> data = FileSystem::ReadText(file);
  if (!data) return Fail("cannot read " + file.string());
  // emplace does not overwrite: if two source folders both hold "a/x.png", the second one fails
  // the pack instead of replacing the first.
  if (!entries.emplace(name, PackEntry{file, std::move(*data)}).second) {
    return Fail("two sources give the entry " + name);
  }
  return true;
}

// Looks at each part of the path, so "a/.cache/x.png" is skipped as well as ".x.png". The path is
// relative to the source folder, so a dot in a folder above it does not matter.
bool HiddenBelow(const fs::path& relative) {
  for (const fs::path& part : relative) {
    if (part.string().starts_with('.')) return true;
  }
  return false;
}

bool CollectFolder(EntryMap& entries, const fs::path& folder) {
  std::error_code ec;
  // The listing order is up to the file system; the map puts the entries in order. An error ends
  // the loop and is reported after it, so a partly listed folder is not packed.
  for (fs::recursive_directory_iterator it(folder, ec), end; it != end && !ec; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    fs::path relative = it->path().lexically_relative(folder);
    if (HiddenBelow(relative)) continue;
    if (!AddEntry(entries, relative.generic_string(), it->path())) return false;
  }
  return ec ? Fail("cannot list " + folder.string() + ": " + ec.message()) : true;
}

bool Collect(EntryMap& entries, const std::vector<fs::path>& sources) {
  for (const fs::path& source : sources) {
    std::error_code ec;
    if (fs::is_directory(source, ec)) {
      if (!CollectFolder(entries, source)) return false;
    } else if (fs::is_regular_file(source, ec)) {
      if (!AddEntry(entries, source.filename().string(), source)) return false;
    } else {
      return Fail("no such file or folder: " + source.string());
    }
  }
  return true;
}

// Assets are found by file stem and kind, so two entries of one kind and stem would hide each other.
bool CheckAssetNames(const EntryMap& entries) {
  const std::map<std::string, std::string> kindOf = {{".tsv", "text"}, {".txt", "text"}, {".json", "template"},
                                                     {".png", "picture"}, {".ogg", "sound"}, {".wav", "sound"}};
  std::map<std::string, std::string> seen;  // stem + kind -> entry name
  for (const auto& [name, entry] : entries) {
    fs::path p(name);
    // The stem drops the folder, so "a/x.png" and "b/x.png" clash, and so do "x.tsv" and "x.txt",
    // both text. "x.json" and "x.png" differ in kind and may stand together.
    auto [it, fresh] = seen.emplace(p.stem().string() + "/" + kindOf.at(p.extension().string()), name);
    if (!fresh) return Fail("entries " + it->second + " and " + name + " give the same asset name");
  }
  return true;
}

bool AddToArchive(zip_t* archive, const std::string& name, const PackEntry& entry) {
  // The last argument, 0, leaves the buffer with the caller: libzip neither copies nor frees it,
  // so entry.data must stay unchanged until zip_close.
  zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
  zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
  if (index < 0) {
    // libzip takes over the source only when the add succeeds; after a failure it must be freed
    // here.
    if (source) zip_source_free(source);
    return Fail("cannot add " + name + ": " + zip_strerror(archive));
  }
  auto i = static_cast<zip_uint64_t>(index);
  std::string ext = fs::path(name).extension().string();
  // The upper 16 bits of the attributes hold the Unix mode, here a regular file with rw-r--r--. A
  // fixed mode keeps the source file's own permissions out of the bundle bytes.
  bool ok = zip_set_file_compression(archive, i, IsCompressed(ext) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9) == 0 &&
            zip_file_set_mtime(archive, i, static_cast<time_t>(BundlePacker::kEntryTime), 0) == 0 &&
            zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_UNIX, 0100644u << 16) == 0;
  return ok ? true : Fail("cannot set the attributes of " + name + ": " + zip_strerror(archive));
}

bool WriteArchive(const fs::path& out, const EntryMap& entries) {
  int error = 0;
  // Existing contents are ignored rather than added to, so entries of an earlier bundle do not
  // carry over.
  zip_t* archive = zip_open(out.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) return Fail("cannot create " + out.string() + " (libzip error " + std::to_string(error) + ")");
  for (const auto& [name, entry] : entries) {
    if (!AddToArchive(archive, name, entry)) {
      zip_discard(archive);
      return false;
    }
  }
  // An archive with no entries is not written by libzip at all; an empty bundle is still a bundle.
  if (entries.empty()) {
    zip_discard(archive);
    // These 22 bytes are the zip end record with all its counts at zero, which is a complete
    // archive without entries.
    return FileSystem::WriteAtomic(out, std::string("PK\x05\x06", 4) + std::string(18, '\0'));
  }
  // The contents are compressed and written here, so read and disk errors show up at this call. A
  // failed close leaves the archive open, and its message is copied before zip_discard frees it.
  if (zip_close(archive) != 0) {
    std::string why = zip_strerror(archive);
    zip_discard(archive);
    return Fail("cannot write " + out.string() + ": " + why);
  }
  return true;
}

}  // namespace

std::optional<std::uint32_t> BundlePacker::Pack(const fs::path& out, const std::vector<fs::path>& sources) {
  EntryMap entries;
  if (!Collect(entries, sources) || !CheckAssetNames(entries)) return std::nullopt;
  // A bare file name has no parent path, and there is no folder to create.
  if (!out.parent_path().empty()) {
    std::error_code ec;
    fs::create_directories(out.parent_path(), ec);
  }
  if (!WriteArchive(out, entries)) return std::nullopt;
  // The checksum is taken from the file on disk, so it covers the zip headers as well as the
  // contents. The manifest comes last because it needs this value.
  std::optional<std::uint32_t> crc = Crc32::OfFile(out);
  if (!crc) return std::nullopt;
  fs::path manifest = out.parent_path() / BundleManifest::FileNameFor(out.filename().string());
  if (!FileSystem::WriteAtomic(manifest, BundleManifest::Write(*crc))) return std::nullopt;
  return crc;
}

}  // namespace velmora
