// Build-time tool: writes the seed database from the field table. Usage: pz_make_seed <output path>
#include "database/engine/seed.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: pz_make_seed <output path>\n";
        return 2;
    }
    try {
        pz::write_seed_database(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "pz_make_seed: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
