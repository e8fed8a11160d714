// Search: the alpha-beta node with its capture layer and killer moves, the
// root move ordering, and the computer turn.
#pragma once

#include "position/INIC2.h"

namespace drako {

// Searches a node with white (B) or black (C) to move; ply is the remaining
// depth, d the running score of the path, alfa/beta the window.
int OBLICZB(sbyte ply, const sbyte* spl, const Entry* sbp, const Entry* scp, const sbyte* swyj,
            int d, int alfa, int beta);
int OBLICZC(sbyte ply, const sbyte* spl, const Entry* sbp, const Entry* scp, const sbyte* swyj,
            int d, int alfa, int beta);

// Lists every move of the side to move into ru, best first by a search of
// each at remaining depth ply. Returns the count, 0 for none, -1 when the
// enemy king can be captured.
int SEGREGUJB(sbyte ply, const sbyte* spl, const Entry* sbp, const Entry* scp, Entry* ru,
              const sbyte* swyj);
int SEGREGUJC(sbyte ply, const sbyte* spl, const Entry* sbp, const Entry* scp, Entry* ru,
              const sbyte* swyj);

// Calls of OBLICZB and OBLICZC since the last reset; the benchmark's signature.
extern long long NODES;

// Search depth of each side's next computer turn.
extern sbyte NB, NC;

// Hundredths of a second since the previous call.
long CZAS();

// One computer move on the game position, with its screen and keys.
void ruchkomputerbiale();
void ruchkomputerczarne();

}  // namespace drako
