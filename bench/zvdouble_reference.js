// Times break_infinity.js, the number library JavaScript incremental games commonly use, on the
// operands bench_zvdouble wrote, and prints its figures beside those of the C++ run.
//
//   node zvdouble_reference.js OPERANDS.json BENCH_RESULTS.json
//
// OPERANDS.json comes from bench_zvdouble run with ZVDOUBLE_OPERANDS set; BENCH_RESULTS.json from
// the same run with --benchmark_out (repetitions aggregated to medians). scripts/bench installs the
// library into the build folder and points NODE_PATH there.
'use strict';

const fs = require('fs');
const lib = require('break_infinity.js');

const Decimal = lib.default || lib;
const [operandsPath, resultsPath] = process.argv.slice(2);
if (!operandsPath || !resultsPath) {
  console.error('usage: node zvdouble_reference.js OPERANDS.json BENCH_RESULTS.json');
  process.exit(2);
}
const operands = JSON.parse(fs.readFileSync(operandsPath, 'utf8'));
// Google Benchmark writes a counter's undefined spread as a bare NaN, which JSON lacks.
const results = JSON.parse(fs.readFileSync(resultsPath, 'utf8').replace(/-?\bnan\b/gi, 'null'));
const power = operands.power;

// Each loop keeps every result (as the C++ side stores each one), so none can be skipped.
const kMask = 1023;
const out = new Array(kMask + 1).fill(null);
let hits = 0;

function addLoop(a, b, n) {
  for (let k = 0, i = 0; k < n; k++, i = (i + 1) & kMask) out[i] = a[i].add(b[i]);
}
function multiplyLoop(a, b, n) {
  for (let k = 0, i = 0; k < n; k++, i = (i + 1) & kMask) out[i] = a[i].mul(b[i]);
}
function compareLoop(a, b, n) {
  for (let k = 0, i = 0; k < n; k++, i = (i + 1) & kMask) hits += a[i].lt(b[i]) ? 1 : 0;
}
function powLoop(a, b, n) {
  for (let k = 0, i = 0; k < n; k++, i = (i + 1) & kMask) out[i] = a[i].pow(power);
}

function runNs(loop, a, b, n) {
  const start = process.hrtime.bigint();
  loop(a, b, n);
  return Number(process.hrtime.bigint() - start) / n;
}

// Warm the compiler up, grow the count until one run lasts 0.2 s, then the median of three.
function measure(loop, a, b) {
  let n = 1 << 16;
  while (runNs(loop, a, b, n) * n < 2e8 && n < 1 << 30) n *= 2;
  const runs = [0, 1, 2].map(() => runNs(loop, a, b, n)).sort((x, y) => x - y);
  return runs[1];
}

function median(name) {
  const row = results.benchmarks.find(
      (r) => r.run_name === name && (r.aggregate_name === 'median' || r.run_type !== 'aggregate'));
  if (!row) return NaN;
  const scale = {ns: 1, us: 1e3, ms: 1e6, s: 1e9}[row.time_unit];
  return row.real_time * scale;
}

const ops = [
  ['Add', addLoop],
  ['Multiply', multiplyLoop],
  ['Compare', compareLoop],
  ['Pow', powLoop],
];
const fmt = (x, width) => (Number.isFinite(x) ? x.toFixed(1) : '-').padStart(width);
const doubleSet = '1_to_1e12';
const jsTimes = {};

console.log('');
console.log('ns per operation; double runs on the 1_to_1e12 values (it cannot hold 1e600)');
console.log(
    'op        operands          ZVDouble   double   break_infinity.js   JS/ZVDouble   ZVDouble/double');
for (const [op, loop] of ops) {
  for (const set of operands.sets) {
    const a = set.a.map(([m, e]) => Decimal.fromMantissaExponent(m, e));
    const b = set.b.map(([m, e]) => Decimal.fromMantissaExponent(m, e));
    const js = measure(loop, a, b);
    jsTimes[`${op}/${set.name}`] = js;
    const zv = median(`${op}/ZVDouble/${set.name}`);
    const plain = median(`${op}/double/${doubleSet}`);
    console.log(
        op.padEnd(10) + set.name.padEnd(16) + fmt(zv, 10) + fmt(plain, 9) + fmt(js, 20) +
        (fmt(js / zv, 13) + 'x') + (fmt(zv / plain, 17) + 'x'));
  }
}

// The floors bench_zvdouble measures beside the operations: the most JS/ZVDouble can reach while
// the operation costs at least its floor.
const floors = results.benchmarks.filter(
    (r) => /^(Add|Pow)Floor\//.test(r.run_name) &&
        (r.aggregate_name === 'median' || r.run_type !== 'aggregate'));
if (floors.length > 0) {
  console.log('');
  console.log('floor                                    ns   break_infinity.js   JS/floor');
  for (const row of floors) {
    const name = row.run_name;
    const [op, , set] = name.split('/');
    const js = jsTimes[`${op.replace('Floor', '')}/${set}`];
    const ns = median(name);
    console.log(name.padEnd(36) + fmt(ns, 8) + fmt(js, 20) + (fmt(js / ns, 10) + 'x'));
  }
}
if (hits < 0) console.log(out.length);  // keeps the results observable
