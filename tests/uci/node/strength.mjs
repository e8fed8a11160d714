// Strength of drakomiltun-uci on stockfish's UCI_Elo scale: matches against
// stockfish with UCI_LimitStrength at several UCI_Elo levels, on a clock of
// 10 s + 0.1 s, from a fixed list of openings played with both colours,
// several games at once. Prints each level's result with an Elo estimate and
// its 95% error, one estimate over all levels, and how the draws came about
// (a stalemate or repetition while drakomiltun was ahead is worth knowing).
// It takes a while, so it is not one of the CI tests.
//
// usage: node strength.mjs DRAKOMILTUN_UCI STOCKFISH [--levels 1350,1500,1650]
//        [--rounds 1] [--openings 30] [--parallel 8] [--time 10000] [--inc 100]
//        [--option NAME=VALUE]... [--resume LOG] [--times FILE] [--moves all]
// Each round plays every opening twice (once with each colour) per level.
// --resume takes the games already printed in the output of a run that was
// cut short and plays only the others. --times appends a line for each of
// drakomiltun's moves to FILE: its clock before the move, the increment and
// the milliseconds the move took, to see how it spends its time. --moves all
// prints every game's moves (otherwise only those of a draw with drakomiltun
// ahead).
import fs from 'node:fs'
import { loadPackages } from './engine.mjs'

const { Engine, Chess } = loadPackages('strength.mjs')

const args = process.argv.slice(2)
const positional = []
const opt = { levels: '1350,1500,1650', rounds: '1', openings: '30', parallel: '8', time: '10000', inc: '100' }
const engineOptions = []
for (let i = 0; i < args.length; i++) {
  if (args[i] === '--option') engineOptions.push(args[++i].split('='))
  else if (args[i].startsWith('--')) opt[args[i].slice(2)] = args[++i]
  else positional.push(args[i])
}
const [uciPath, stockfishPath] = positional
if (!uciPath || !stockfishPath) {
  console.error('usage: node strength.mjs DRAKOMILTUN_UCI STOCKFISH [--levels L1,L2] [--rounds N] [--parallel N]')
  process.exit(2)
}
const LEVELS = opt.levels.split(',').map(Number)
const ROUNDS = Number(opt.rounds)
const PARALLEL = Math.min(8, Math.max(1, Number(opt.parallel)))
const START_MS = Number(opt.time)
const INC_MS = Number(opt.inc)
const MAX_PLIES = 400
// A reply later than this is a hang, not a slow move.
const HANG_MS = START_MS + 30000
const timesLog = opt.times ? fs.openSync(opt.times, 'a') : null

// Thirty openings of every kind: open, semi-open, closed, flank, gambits.
const OPENINGS = [
  'e2e4 e7e5 g1f3 b8c6 f1b5 a7a6',
  'e2e4 e7e5 g1f3 b8c6 f1c4 f8c5',
  'e2e4 c7c5 g1f3 d7d6 d2d4 c5d4 f3d4 g8f6 b1c3 a7a6',
  'e2e4 c7c5 b1c3 b8c6 g2g3',
  'e2e4 e7e6 d2d4 d7d5 b1c3 g8f6',
  'e2e4 c7c6 d2d4 d7d5 e4e5 c8f5',
  'e2e4 d7d5 e4d5 d8d5 b1c3 d5a5',
  'e2e4 g8f6 e4e5 f6d5 d2d4 d7d6',
  'e2e4 d7d6 d2d4 g8f6 b1c3 g7g6',
  'e2e4 e7e5 f2f4 e5f4 g1f3',
  'e2e4 e7e5 g1f3 g8f6 f3e5 d7d6 e5f3 f6e4',
  'e2e4 e7e5 g1f3 b8c6 d2d4 e5d4 f3d4',
  'd2d4 d7d5 c2c4 e7e6 b1c3 g8f6 c1g5 f8e7',
  'd2d4 d7d5 c2c4 d5c4 g1f3 g8f6 e2e3',
  'd2d4 d7d5 c2c4 c7c6 g1f3 g8f6 b1c3',
  'd2d4 g8f6 c2c4 g7g6 b1c3 f8g7 e2e4 d7d6',
  'd2d4 g8f6 c2c4 e7e6 b1c3 f8b4',
  'd2d4 g8f6 c2c4 e7e6 g1f3 b7b6',
  'd2d4 g8f6 c2c4 g7g6 b1c3 d7d5',
  'd2d4 f7f5 g2g3 g8f6 f1g2',
  'd2d4 g8f6 c2c4 c7c5 d4d5 e7e6',
  'c2c4 e7e5 b1c3 g8f6 g2g3',
  'c2c4 c7c5 g1f3 b8c6 b1c3',
  'g1f3 d7d5 g2g3 g8f6 f1g2',
  'd2d4 d7d5 c1f4 g8f6 e2e3 c7c5',
  'e2e4 e7e5 b1c3 g8f6',
  'b2b3 e7e5 c1b2 b8c6',
  'e2e4 c7c5 g1f3 e7e6 d2d4 c5d4 f3d4 b8c6',
  'd2d4 g8f6 g1f3 e7e6 c1g5',
  'e2e4 g7g6 d2d4 f8g7 b1c3 d7d6',
].map(s => s.split(' '))

for (const o of OPENINGS) {
  const c = new Chess()
  for (const m of o) c.move({ from: m.slice(0, 2), to: m.slice(2, 4), promotion: m[4] })
}

function withTimeout(promise, ms, what) {
  let timer
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`no answer to ${what} in ${ms} ms`)), ms)
  })
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer))
}

// A child process that fails to start (its file briefly missing, say) must not
// end the whole match: the game's own time-out reports it, and it is replayed.
process.on('uncaughtException', e => console.error(`(ignored: ${e.message})`))

async function start(file, options) {
  const engine = new Engine(file)
  await withTimeout(engine.init(), 10000, `${file} uci`)
  for (const [k, v] of options) await engine.setoption(k, v)
  await withTimeout(engine.isready(), 10000, `${file} isready`)
  return engine
}

const VALUE = { p: 1, n: 3, b: 3, r: 5, q: 9, k: 0 }
// White's material minus black's, in pawns.
function material(chess) {
  let s = 0
  for (const row of chess.board())
    for (const sq of row) if (sq) s += (sq.color === 'w' ? 1 : -1) * VALUE[sq.type]
  return s
}

// One game; the result from drakomiltun's view: { score, how, ahead }.
async function playGame(level, opening, drakoWhite) {
  const drako = await start(uciPath, engineOptions)
  const fish = await start(stockfishPath, [
    ['Threads', '1'],
    ['Hash', '16'],
    ['UCI_LimitStrength', 'true'],
    ['UCI_Elo', String(level)],
  ])
  const chess = new Chess()
  const moves = []
  for (const m of opening) moves.push(chess.move({ from: m.slice(0, 2), to: m.slice(2, 4) }).lan)
  const times = { w: START_MS, b: START_MS }
  const drakoSide = drakoWhite ? 'w' : 'b'
  let result = null
  try {
    for (const e of [drako, fish]) {
      await e.sendCmd('ucinewgame')
      await withTimeout(e.isready(), 10000, 'isready')
    }
    while (!chess.isGameOver() && moves.length < MAX_PLIES) {
      const side = chess.turn()
      const mine = side === drakoSide
      const engine = mine ? drako : fish
      await engine.position('startpos', moves)
      const began = Date.now()
      const answer = await withTimeout(
        engine.go({ wtime: times.w, btime: times.b, winc: INC_MS, binc: INC_MS }),
        HANG_MS,
        'go',
      )
      const used = Date.now() - began
      if (mine && timesLog !== null) fs.writeSync(timesLog, `${times[side]} ${INC_MS} ${used}\n`)
      if (used > times[side]) {
        result = { score: mine ? 0 : 1, how: `time (${mine ? 'lost' : 'won'})` }
        break
      }
      times[side] = times[side] - used + INC_MS
      const text = answer.bestmove
      let made = null
      try {
        made = chess.move({ from: text.slice(0, 2), to: text.slice(2, 4), promotion: text[4] })
      } catch (e) {
        made = null
      }
      if (!made) {
        result = { score: mine ? 0 : 1, how: `illegal move ${text} by ${mine ? 'drakomiltun' : 'stockfish'}` }
        break
      }
      moves.push(made.lan)
    }
  } catch (e) {
    result = { score: 0, how: `error: ${e.message}` }
  }
  for (const e of [drako, fish]) {
    try {
      await withTimeout(e.quit(), 5000, 'quit')
    } catch (e2) {
      /* already gone */
    }
  }
  const lead = (drakoWhite ? 1 : -1) * material(chess)
  if (!result) {
    if (chess.isCheckmate()) result = { score: chess.turn() === drakoSide ? 0 : 1, how: 'mate' }
    else if (chess.isStalemate()) result = { score: 0.5, how: 'stalemate' }
    else if (chess.isInsufficientMaterial()) result = { score: 0.5, how: 'insufficient material' }
    else if (chess.isThreefoldRepetition()) result = { score: 0.5, how: 'repetition' }
    else if (chess.isDraw()) result = { score: 0.5, how: 'fifty moves' }
    else result = { score: 0.5, how: `adjudicated at ${MAX_PLIES} plies` }
  }
  result.lead = lead
  result.plies = moves.length
  result.moves = moves.join(' ')
  return result
}

// Elo of a player from its games ({ score, opp: the opponent's rating}): the maximum of the logistic likelihood, with the error from
// its curvature.
function fitElo(games) {
  const n = games.length
  const total = games.reduce((a, g) => a + g.score, 0)
  const clampScore = Math.min(Math.max(total, 0.5), n - 0.5)
  let r = games.reduce((a, g) => a + g.opp, 0) / n
  for (let it = 0; it < 100; it++) {
    let expected = 0, info = 0
    for (const g of games) {
      const p = 1 / (1 + 10 ** ((g.opp - r) / 400))
      expected += p
      info += p * (1 - p)
    }
    const k = Math.log(10) / 400
    r += (clampScore - expected) / (k * info)
  }
  let info = 0
  for (const g of games) {
    const p = 1 / (1 + 10 ** ((g.opp - r) / 400))
    info += p * (1 - p)
  }
  // Draws make the spread smaller than the win/loss model's; use the games'.
  const mean = total / n
  const variance = games.reduce((a, g) => a + (g.score - mean) ** 2, 0) / n
  const k = Math.log(10) / 400
  const se = Math.sqrt(variance * n) / (k * info)
  return { elo: r, err: 1.96 * se }
}

const LINE = /^\[\d+\/\d+\] elo (\d+) opening (\d+) drakomiltun (white|black): (1-0|0-1|½-½) \((.*), (\d+) plies, material ([+-]\d+)\)$/

async function main() {
  const started = Date.now()
  const results = new Map(LEVELS.map(l => [l, []]))
  const done = new Map()
  if (opt.resume) {
    for (const l of fs.readFileSync(opt.resume, 'utf8').split('\n')) {
      const m = LINE.exec(l)
      if (!m || !results.has(Number(m[1]))) continue
      const key = `${m[1]} ${m[2]} ${m[3]}`
      done.set(key, (done.get(key) ?? 0) + 1)
      const score = m[4] === '1-0' ? 1 : m[4] === '0-1' ? 0 : 0.5
      results.get(Number(m[1])).push({ score, how: m[5], plies: Number(m[6]), lead: Number(m[7]) })
    }
  }
  const jobs = []
  for (const level of LEVELS)
    for (let round = 0; round < ROUNDS; round++)
      for (const [i, o] of OPENINGS.slice(0, Number(opt.openings)).entries())
        for (const white of [true, false]) {
          const key = `${level} ${i + 1} ${white ? 'white' : 'black'}`
          if (done.get(key) > 0) done.set(key, done.get(key) - 1)
          else jobs.push({ level, opening: o, index: i, white })
        }
  let next = 0, finished = 0
  async function worker() {
    while (next < jobs.length) {
      const job = jobs[next++]
      let r
      for (let attempt = 0; attempt < 5; attempt++) {
        r = await playGame(job.level, job.opening, job.white)
        if (!r.how.startsWith('error') || r.plies > 12) break
        console.error(`(replaying a game that did not start: ${r.how})`)
        await new Promise(res => setTimeout(res, 5000))
      }
      results.get(job.level).push(r)
      finished++
      const mark = r.score === 1 ? '1-0' : r.score === 0 ? '0-1' : '½-½'
      console.log(
        `[${finished}/${jobs.length}] elo ${job.level} opening ${job.index + 1} drakomiltun ${job.white ? 'white' : 'black'}: ` +
          `${mark} (${r.how}, ${r.plies} plies, material ${r.lead >= 0 ? '+' : ''}${r.lead})`,
      )
      // A draw with drakomiltun ahead is worth a look: its moves.
      if ((r.score === 0.5 && r.lead >= 3) || opt.moves === 'all') console.log(`  moves: ${r.moves}`)
    }
  }
  await Promise.all(Array.from({ length: PARALLEL }, worker))

  const all = []
  console.log('')
  console.log('| UCI_Elo | games | won | drawn | lost | score | Elo estimate |')
  console.log('| ---: | ---: | ---: | ---: | ---: | ---: | ---: |')
  for (const level of LEVELS) {
    const rs = results.get(level)
    const n = rs.length
    const w = rs.filter(r => r.score === 1).length
    const d = rs.filter(r => r.score === 0.5).length
    const l = n - w - d
    const games = rs.map(r => ({ score: r.score, opp: level }))
    all.push(...games)
    const { elo, err } = fitElo(games)
    const s = (w + d / 2) / n
    console.log(
      `| ${level} | ${n} | ${w} | ${d} | ${l} | ${(100 * s).toFixed(1)}% | ${Math.round(elo)} ± ${Math.round(err)} |`,
    )
  }
  const { elo, err } = fitElo(all)
  console.log(`| all | ${all.length} | | | | | ${Math.round(elo)} ± ${Math.round(err)} |`)
  console.log('')
  const flat = [...results.values()].flat()
  const kinds = new Map()
  for (const r of flat) {
    const key = r.how + (r.score === 0.5 && r.lead >= 3 ? ' (drakomiltun 3+ pawns ahead)' : '')
    kinds.set(key, (kinds.get(key) ?? 0) + 1)
  }
  console.log('how the games ended:')
  for (const [k, v] of [...kinds.entries()].sort((a, b) => b[1] - a[1])) console.log(`  ${v} ${k}`)
  console.log(`(${((Date.now() - started) / 1000).toFixed(0)} s)`)
}

main().catch(e => {
  console.error(`strength.mjs: ${e.stack || e.message}`)
  process.exit(1)
})
