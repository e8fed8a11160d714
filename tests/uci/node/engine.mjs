// The npm packages of the UCI scripts beside this file: node-uci's Engine and
// chess.js's Chess, loaded with require (both are CommonJS). When they are
// missing the script stops with a word on how to install them.
import { createRequire } from 'node:module'
import { fileURLToPath } from 'node:url'
import path from 'node:path'

const here = path.dirname(fileURLToPath(import.meta.url))
const require = createRequire(import.meta.url)

// `script` names the caller in the message.
export function loadPackages(script) {
  try {
    const { Engine } = require('node-uci')
    const { Chess } = require('chess.js')
    return { Engine, Chess }
  } catch (e) {
    console.error(
      `${script}: the npm packages node-uci and chess.js are missing (${e.message.split('\n')[0]}).\n` +
        `Install them with: (cd ${here} && npm ci)`,
    )
    process.exit(1)
  }
}
