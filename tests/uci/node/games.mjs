// Whole games of drakomiltun-uci driven by a real UCI client (node-uci):
// against stockfish at its weakest skill level, with either colour, and
// against itself on a clock. chess.js checks every move drakomiltun sends;
// a game ends at mate, stalemate or chess.js's draws, or is adjudicated a
// draw at the ply cap.
//
// usage: node games.mjs DRAKOMILTUN_UCI STOCKFISH
import { loadPackages } from './engine.mjs'

const { Engine, Chess } = loadPackages('games.mjs')

const [uciPath, stockfishPath] = process.argv.slice(2)
if (!uciPath || !stockfishPath) {
  console.error('usage: node games.mjs DRAKOMILTUN_UCI STOCKFISH')
  process.exit(2)
}

const MAX_PLIES = 300
const MOVE_TIMEOUT_MS = 15000

function withTimeout(promise, what) {
  let timer
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`no answer to ${what} in ${MOVE_TIMEOUT_MS} ms`)), MOVE_TIMEOUT_MS)
  })
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer))
}

async function start(file, name, options = {}) {
  const engine = new Engine(file)
  await withTimeout(engine.init(), `${name} uci`)
  for (const [k, v] of Object.entries(options)) await engine.setoption(k, v)
  await withTimeout(engine.isready(), `${name} isready`)
  return engine
}

function toUci(m) {
  return m.from + m.to + (m.promotion ?? '')
}

// One player: an engine, how it is told the position, and its go options.
// `checked` players are drakomiltun: each of their moves is checked.
function player(name, engine, { checked, useFen, go }) {
  return { name, engine, checked, useFen, go }
}

async function playGame(title, white, black, clock) {
  const chess = new Chess()
  const moves = []
  const times = clock ? { w: clock.start, b: clock.start } : null
  for (const p of [white, black]) await p.engine.sendCmd('ucinewgame')
  while (!chess.isGameOver() && moves.length < MAX_PLIES) {
    const side = chess.turn()
    const p = side === 'w' ? white : black
    if (p.useFen) await p.engine.position(chess.fen())
    else await p.engine.position('startpos', moves)
    const options = times
      ? { wtime: times.w, btime: times.b, winc: clock.inc, binc: clock.inc }
      : p.go
    const began = Date.now()
    const result = await withTimeout(p.engine.go(options), `${p.name} go`)
    if (times) times[side] = Math.max(0, times[side] - (Date.now() - began)) + clock.inc
    const text = result.bestmove
    if (p.checked) {
      if (!text || text === '0000' || text === '(none)') {
        throw new Error(`${title}: ${p.name} gave no move in ${chess.fen()} (moves: ${moves.join(' ')})`)
      }
      const last = result.info.filter(i => i.depth !== undefined).pop()
      if (!last) throw new Error(`${title}: ${p.name} sent no info line before ${text}`)
      if (last.nps) p.nps.push(last.nps)
    }
    let made
    try {
      made = chess.move({ from: text.slice(0, 2), to: text.slice(2, 4), promotion: text[4] })
    } catch (e) {
      made = null
    }
    if (!made) {
      throw new Error(
        `${title}: ${p.name} sent the illegal move ${text} in ${chess.fen()} (moves: ${moves.join(' ')})`,
      )
    }
    moves.push(toUci(made))
  }
  let outcome
  if (chess.isCheckmate()) outcome = chess.turn() === 'w' ? '0-1 (mate)' : '1-0 (mate)'
  else if (chess.isStalemate()) outcome = '1/2-1/2 (stalemate)'
  else if (chess.isInsufficientMaterial()) outcome = '1/2-1/2 (insufficient material)'
  else if (chess.isThreefoldRepetition()) outcome = '1/2-1/2 (threefold repetition)'
  else if (chess.isDraw()) outcome = '1/2-1/2 (fifty moves)'
  else outcome = `1/2-1/2 (adjudicated at ${MAX_PLIES} plies)`
  console.log(`${title}: ${outcome} after ${moves.length} plies`)
  return outcome
}

async function main() {
  const started = Date.now()
  const fish = await start(stockfishPath, 'stockfish', { 'Skill Level': '0', Threads: '1', Hash: '16' })
  const drako = await start(uciPath, 'drakomiltun')
  const drako2 = await start(uciPath, 'drakomiltun (2)')
  if (drako.id.name !== 'drakomiltun') throw new Error(`engine calls itself ${drako.id.name}`)
  const nps = []
  const d = (engine, name, opts) => Object.assign(player(name, engine, { checked: true, ...opts }), { nps })
  const sf = player('stockfish', fish, { checked: false, useFen: false, go: { movetime: 50 } })
  let failed = 0
  const games = [
    ['drakomiltun (white) - stockfish', d(drako, 'drakomiltun', { go: { movetime: 100 } }), sf],
    ['stockfish - drakomiltun (black)', sf, d(drako, 'drakomiltun', { useFen: true, go: { movetime: 100 } })],
    [
      'drakomiltun - drakomiltun, 5 s + 0.05 s',
      d(drako, 'drakomiltun', {}),
      d(drako2, 'drakomiltun (2)', { useFen: true }),
      { start: 5000, inc: 50 },
    ],
  ]
  for (const [title, white, black, clock] of games) {
    try {
      await playGame(title, white, black, clock)
    } catch (e) {
      failed++
      console.error(`FAILED ${e.message}`)
    }
  }
  for (const e of [fish, drako, drako2]) await withTimeout(e.quit(), 'quit')
  if (nps.length) {
    const mean = Math.round(nps.reduce((a, b) => a + b, 0) / nps.length)
    console.log(`drakomiltun: mean nps ${mean} over ${nps.length} searches`)
  }
  console.log(`${games.length - failed} passed, ${failed} failed`)
  console.log(`(${((Date.now() - started) / 1000).toFixed(1)} s)`)
  process.exit(failed ? 1 : 0)
}

main().catch(e => {
  console.error(`games.mjs: ${e.stack || e.message}`)
  process.exit(1)
})
