// Build step: turns the client build into a source file the host compiles in. Every file is
// Brotli-compressed into its own blob beside the generated source, which pulls the blobs in
// with .incbin (much faster to compile than byte arrays) and lists them in a table keyed by
// path. Script files also get their SHA-256 digest in content-security-policy source form.
//
//   quorvia-embed-client <dist dir> <output .cpp> <blob dir>
//
// A dist dir without index.html is an error: the host would have no page to show.
#include <brotli/encode.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// 9 compresses close to the maximum at a fraction of its time, which matters for a 36 MB build.
constexpr int kQuality = 9;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream content;
  content << in.rdbuf();
  return std::move(content).str();
}

void write_file_if_changed(const fs::path& path, const std::string& content) {
  std::error_code error;
  if (fs::exists(path, error) && read_file(path) == content) return;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string compress(const std::string& data) {
  std::string out(BrotliEncoderMaxCompressedSize(data.size()) + 16, '\0');
  std::size_t size = out.size();
  if (!BrotliEncoderCompress(kQuality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, data.size(),
                             reinterpret_cast<const uint8_t*>(data.data()), &size,
                             reinterpret_cast<uint8_t*>(out.data()))) {
    throw std::runtime_error("brotli compression failed");
  }
  out.resize(size);
  return out;
}

std::string sha256_source(const std::string& data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr)) {
    throw std::runtime_error("sha256 failed");
  }
  std::string base64(4 * ((length + 2) / 3) + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()), digest,
                                      static_cast<int>(length));
  base64.resize(static_cast<std::size_t>(written));
  return "'sha256-" + base64 + "'";
}

// Paths become C++ string literals; escape everything that is not plain.
std::string literal(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7f || c == '?') {
      // Three octal digits, so a following digit cannot extend the escape.
      out += '\\';
      out += static_cast<char>('0' + ((c >> 6) & 7));
      out += static_cast<char>('0' + ((c >> 3) & 7));
      out += static_cast<char>('0' + (c & 7));
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

bool is_script(const fs::path& path) {
  const std::string extension = path.extension().string();
  return extension == ".js" || extension == ".mjs";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: quorvia-embed-client <dist dir> <output .cpp> <blob dir>\n";
    return 2;
  }
  const fs::path dist = argv[1];
  const fs::path output = argv[2];
  const fs::path blobs = argv[3];
  try {
    if (!fs::is_regular_file(dist / "index.html")) {
      throw std::runtime_error("no client build at " + dist.string() +
                               " (index.html is missing); build the client first");
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dist)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    fs::create_directories(blobs);

    std::ostringstream assembly;
    std::ostringstream table;
    std::ostringstream hashes;
    std::size_t raw_total = 0;
    std::size_t compressed_total = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
      const std::string content = read_file(files[i]);
      const std::string compressed = compress(content);
      raw_total += content.size();
      compressed_total += compressed.size();
      const fs::path blob = blobs / (std::to_string(i) + ".br");
      write_file_if_changed(blob, compressed);

      const std::string key = "/" + fs::relative(files[i], dist).generic_string();
      const std::string symbol = "quorvia_embedded_" + std::to_string(i);
      assembly << "  \".global " << symbol << "\\n\"\n  \"" << symbol << ":\\n\"\n"
               << "  \".incbin \\\"" << fs::absolute(blob).generic_string() << "\\\"\\n\"\n"
               << "  \".global " << symbol << "_end\\n\"\n  \"" << symbol << "_end:\\n\"\n";
      table << "    {" << literal(key) << ", {" << symbol << ", " << symbol << "_end}},\n";
      if (is_script(files[i])) hashes << "    " << literal(sha256_source(content)) << ",\n";
    }

    std::ostringstream source;
    source << "// Generated by quorvia-embed-client from the client build; do not edit.\n"
           << "#include \"embed/embedded_client.h\"\n\n";
    for (std::size_t i = 0; i < files.size(); ++i) {
      source << "extern \"C\" const unsigned char quorvia_embedded_" << i << "[], quorvia_embedded_"
             << i << "_end[];\n";
    }
    if (!files.empty()) {
      source << "\n__asm__(\n  \".section .rodata\\n\"\n"
             << assembly.str() << "  \".previous\\n\");\n";
    }
    source << "\nnamespace quorvia::host {\n\n"
           << "std::span<const EmbeddedFile> embedded_client_files() {\n"
           << "  static const EmbeddedFile files[] = {\n"
           << table.str() << "    {\"\", {}},\n  };\n"
           << "  return std::span<const EmbeddedFile>(files).first(" << files.size() << ");\n}\n\n"
           << "std::span<const std::string_view> embedded_script_hashes() {\n"
           << "  static const std::string_view hashes[] = {\n"
           << hashes.str() << "    \"\",\n  };\n"
           << "  return std::span<const std::string_view>(hashes).first(std::size(hashes) - 1);\n"
           << "}\n\n}  // namespace quorvia::host\n";
    // Always rewritten: a changed blob must recompile the source that pulls it in.
    std::ofstream(output, std::ios::binary | std::ios::trunc) << source.str();

    std::cout << "quorvia-embed-client: " << files.size() << " files, " << raw_total << " bytes, "
              << compressed_total << " compressed\n";
  } catch (const std::exception& error) {
    std::cerr << "quorvia-embed-client: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
