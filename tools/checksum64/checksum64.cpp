// checksum64 <file>: prints the file's Checksum64 as "0x" and 16 hexadecimal
// digits. Exits 1 when the file cannot be read and 2 on a wrong command
// line, so a build step never takes a missing file for the sum 0.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "utils/file.h"
#include "utils/security.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: checksum64 <file>\n");
        return 2;
    }
    std::vector<uint8_t> bytes;
    if (!Norvane::Utils::File::ReadFile(argv[1], bytes)) {
        std::fprintf(stderr, "checksum64: cannot read %s\n", argv[1]);
        return 1;
    }
    std::printf("0x%016llx\n", static_cast<unsigned long long>(Norvane::Utils::Checksum64(bytes)));
    return 0;
}
