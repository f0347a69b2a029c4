// peer_bare: the peer workload on bare Bullet alone, for peer_bench, which starts it and reads the
// figures it prints.
//   peer_bare --workload FILE [--no-items]
#include <cstdio>
#include <iostream>
#include <string>

#include "bare_bullet_run.h"
#include "peer_workload.h"

int main(int argc, char** argv) {
    std::string file;
    bool items = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--workload" && i + 1 < argc) {
            file = argv[++i];
        } else if (a == "--no-items") {
            items = false;
        } else {
            std::cerr << "usage: peer_bare --workload FILE [--no-items]\n";
            return 2;
        }
    }
    peer::Workload w;
    std::string error;
    if (!peer::read_workload(file, w, error)) {
        std::cerr << "peer_bare: " << error << '\n';
        return 2;
    }
    if (!items) w.drop_items();
    peer::print_figures(peer::run_bare_bullet(w));
    return 0;
}
