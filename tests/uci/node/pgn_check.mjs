// Reads one PGN game on standard input and loads it with chess.js: every
// move must be legal and the movetext whole, or the script says what failed
// and exits with 1. Used by the end-to-end tests on every report's game.
//
//   node pgn_check.mjs < game.pgn
import { loadPackages } from './engine.mjs'

const { Chess } = loadPackages('pgn_check')
const pgn = await new Promise((resolve) => {
  let text = ''
  process.stdin.setEncoding('utf8')
  process.stdin.on('data', (d) => (text += d))
  process.stdin.on('end', () => resolve(text))
})
const chess = new Chess()
try {
  chess.loadPgn(pgn, { strict: true })
} catch (e) {
  console.error(`pgn_check: chess.js does not load the game: ${e.message}\n${pgn}`)
  process.exit(1)
}
// The SAN of the game as chess.js replays it must be the movetext as written.
const written = pgn
  .replace(/^\[.*\]$/gm, '')
  .replace(/\{[^}]*\}/g, '')
  .split(/\s+/)
  .filter((w) => w && !/^\d+\.+$/.test(w) && !['1-0', '0-1', '1/2-1/2', '*'].includes(w))
const replayed = chess.history()
if (written.join(' ') !== replayed.join(' ')) {
  console.error(`pgn_check: the moves read back differ:\n  written  ${written.join(' ')}\n  replayed ${replayed.join(' ')}`)
  process.exit(1)
}
const result = (pgn.match(/^\[Result "([^"]*)"\]$/m) || [])[1]
const last = pgn.trim().split(/\s+/).pop()
if (result !== last) {
  console.error(`pgn_check: the Result tag "${result}" is not the movetext's "${last}"`)
  process.exit(1)
}
console.log(`pgn_check: ${replayed.length} moves loaded, result ${result}`)
