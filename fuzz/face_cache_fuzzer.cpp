// The font choice cache as the window reads it: any file is read or ignored, and what was read
// is written back and read again as the same choice. The input follows a real cache's header,
// stamp and font folders, written under a private fontconfig set-up, unless it starts as a
// cache does: then it is the whole file.
#include <fontconfig/fontconfig.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "face_cache.h"
#include "properties.h"

using apology::FaceCache;
using apology::FaceKey;
using apology::FontUse;
using apology::fuzz::Require;

namespace {

// The uses the seeds name (their digests: use 8b63f36bac6103a8 and use afef0d4202f563d5).
const FontUse kUses[] = {{"Comic Neue", 16, "abc"}, {"Arial", 13.5, "\u00e9\u2026"}};

struct Setup {
  std::filesystem::path folder;
  std::filesystem::path file;
  FcConfig* config = nullptr;
  std::string start;  // of a cache written here with no uses: its lines up to "end"
};

Setup& TheSetup() {
  static Setup setup = [] {
    Setup made;
    std::string folder = (std::filesystem::temp_directory_path() / "face_cache_fuzz.XXXXXX");
    Require(mkdtemp(folder.data()) != nullptr, "a scratch folder");
    made.folder = folder;
    made.file = made.folder / "choice";
    const std::filesystem::path conf = made.folder / "fonts.conf";
    std::ofstream(conf) << "<fontconfig><dir>" << (made.folder / "fonts").string()
                        << "</dir><cachedir>" << (made.folder / "cache").string()
                        << "</cachedir></fontconfig>\n";
    setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    made.config = FcInitLoadConfig();
    Require(made.config != nullptr, "fontconfig's set-up");
    FaceCache(made.file, made.config, "fuzz").Keep({}, {}, made.config);
    std::ifstream in(made.file);
    made.start.assign(std::istreambuf_iterator<char>(in), {});
    Require(made.start.ends_with("end\n"), "a cache written");
    made.start.resize(made.start.size() - 4);
    std::atexit([] { std::filesystem::remove_all(TheSetup().folder); });
    return made;
  }();
  return setup;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Setup& setup = TheSetup();
  const std::string input(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(setup.file, std::ios::binary | std::ios::trunc);
    out << (input.starts_with("apology-generator") ? "" : setup.start) << input;
  }
  const FaceCache read(setup.file, setup.config, "fuzz");
  std::optional<std::set<FaceKey>> found[std::size(kUses)];
  std::set<FaceKey> faces[std::size(kUses)];
  for (std::size_t i = 0; i < std::size(kUses); ++i) {
    found[i] = read.Find(kUses[i]);
    if (found[i]) {
      Require(!found[i]->empty(), "a use found has faces");
      faces[i] = *found[i];
    }
  }
  read.Keep(kUses, faces, setup.config);
  const FaceCache again(setup.file, setup.config, "fuzz");
  for (std::size_t i = 0; i < std::size(kUses); ++i) {
    if (found[i]) Require(again.Find(kUses[i]) == found[i], "a choice reads back as kept");
  }
  return 0;
}
