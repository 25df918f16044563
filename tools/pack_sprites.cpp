// Build-time packer: turns picture files into a C++ source of run-length records.
// Usage: pack_sprites [--table NAME] [--ids ID,ID,...] OUTPUT.cpp (PICTURE.png WIDTH HEIGHT)...
// The pictures go into the PackedSprite array NAME (packedSprites unless named otherwise). With
// --ids, each picture's place in the array is checked at compile time against its named id (a
// SpriteId), so a list of pictures out of the ids' order fails the build instead of swapping
// pictures.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/sprite_pack.h"

namespace {

void writeRecords(std::ostringstream& out, int index, const std::string& path,
                  const std::vector<SpriteRun>& runs) {
  const std::string name = path.substr(path.find_last_of('/') + 1);
  out << "// " << name << "\nconst SpriteRun kRuns" << index << "[] = {\n";
  int onLine = 0;
  for (const SpriteRun& run : runs) {
    out << '{' << int{run.count} << ',' << int{run.blue} << ',' << int{run.green} << ','
        << int{run.red} << ',' << int{run.alpha} << "},";
    if (++onLine == 8) {
      out << '\n';
      onLine = 0;
    }
  }
  out << "};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  const char* program = argv[0];
  std::string tableName = "packedSprites";
  if (argc >= 3 && std::string(argv[1]) == "--table") {
    tableName = argv[2];
    argv += 2;
    argc -= 2;
  }
  std::vector<std::string> ids;
  if (argc >= 3 && std::string(argv[1]) == "--ids") {
    std::istringstream list(argv[2]);
    for (std::string id; std::getline(list, id, ',');) ids.push_back(id);
    argv += 2;
    argc -= 2;
  }
  if (argc < 2 || (argc - 2) % 3 != 0) {
    std::fprintf(stderr,
                 "usage: %s [--table NAME] [--ids ID,ID,...] OUTPUT.cpp (PICTURE.png WIDTH "
                 "HEIGHT)...\n",
                 program);
    return 2;
  }
  if (!ids.empty() && ids.size() != static_cast<size_t>((argc - 2) / 3)) {
    std::fprintf(stderr, "pack_sprites: %zu ids for %d pictures\n", ids.size(), (argc - 2) / 3);
    return 2;
  }
  std::ostringstream records;
  std::ostringstream table;
  int count = 0;
  for (int a = 2; a < argc; a += 3, ++count) {
    const std::string path = argv[a];
    const int width = std::atoi(argv[a + 1]);
    const int height = std::atoi(argv[a + 2]);
    RgbaPicture picture;
    std::string error;
    if (!readPicture(path, width, height, picture, error)) {
      std::fprintf(stderr, "pack_sprites: %s\n", error.c_str());
      return 1;
    }
    const std::vector<SpriteRun> runs = packRuns(picture.rgba);
    writeRecords(records, count, path, runs);
    table << "    {" << width << ", " << height << ", kRuns" << count << ", " << runs.size()
          << "u, " << width * height * 4 << "},\n";
  }
  std::ostringstream source;
  source << "// Generated at build time by pack_sprites from the picture files. Do not edit.\n"
         << "#include \"render/sprite_data.h\"\n\nnamespace {\n\n"
         << records.str() << "}  // namespace\n\n"
         << "extern const PackedSprite " << tableName << "[" << count << "];\n"
         << "const PackedSprite " << tableName << "[" << count << "] = {\n"
         << table.str() << "};\n";
  for (size_t i = 0; i < ids.size(); ++i) {
    source << "static_assert(" << ids[i] << " == " << i
           << ", \"the pictures are listed out of their ids' order\");\n";
  }
  std::ofstream file(argv[1], std::ios::binary);
  file << source.str();
  file.close();
  if (!file) {
    std::fprintf(stderr, "pack_sprites: cannot write %s\n", argv[1]);
    std::remove(argv[1]);
    return 1;
  }
  return 0;
}
