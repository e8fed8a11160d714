// drakomiltun-uci: the engine for chess GUIs, speaking UCI on standard input
// and output.
#include <iostream>
#include <string>

#include "uci/session.h"

int main() {
    drako::UciSession session(std::cout);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!session.handle(line)) return 0;
    }
    // End of input: nobody is left to wait for, so a running search stops at
    // once and still gives its move.
    session.stop_search();
    return 0;
}
