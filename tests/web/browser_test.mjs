#!/usr/bin/env node
// The web page in a real browser: Debian's chromium, headless, driven through the DevTools protocol
// (over --remote-debugging-pipe: no extra package). It serves the site on 127.0.0.1, waits for the
// start menu, clicks "Nueva partida", walks the survivor with D, fires with the mouse, reads the
// game's state through the page's test hook and checks a screenshot is not blank. It also measures
// the page against the bare SDL page built the same way: download size, frame work on the busiest
// level, first start menu against the bare page's first frame.
//
// usage: node tests/web/browser_test.mjs BUILD_WEB_DIR [--shots DIR]
// Prints the figures as one JSON line ("web figures: {...}"); exits 0 when every check passes.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const args = process.argv.slice(2);
const webDir = path.resolve(args[0] || 'build-web');
const shotsArg = args.indexOf('--shots');
const shots = shotsArg >= 0 ? path.resolve(args[shotsArg + 1]) : null;
const site = path.join(webDir, 'site');
const bare = path.join(webDir, 'game', 'bare');
// The busiest level: the most zombies and objects at once.
const BUSIEST = process.env.REFUGIO_WEB_BUSIEST || 'Urbanizacion_4';
const failures = [];
const check = (ok, what) => { if (!ok) failures.push(what); console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`); };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// --- A static server on 127.0.0.1: / is the site, /bare/ the bare page ----------------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.json': 'application/json', '.png': 'image/png' };
function serve() {
  const server = http.createServer((req, res) => {
    const url = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const [root, rel] = url.startsWith('/bare/') ? [bare, url.slice(6)] : [site, url.slice(1)];
    const file = path.join(root, rel || 'index.html');
    if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// --- The browser and a small DevTools protocol client over its pipe --------------------------------
function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':'))
    for (const name of ['chromium', 'chromium-browser', 'google-chrome'])
      if (fs.existsSync(path.join(dir, name))) return path.join(dir, name);
  return null;
}

class Browser {
  constructor(exe, profile) {
    const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, '--remote-debugging-pipe',
      '--window-size=1280,720', '--autoplay-policy=no-user-gesture-required', 'about:blank'];
    // Chromium refuses to start as root with its sandbox; only then is it turned off.
    if (process.getuid?.() === 0) flags.unshift('--no-sandbox');
    this.proc = spawn(exe, flags, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    this.proc.stderr.on('data', () => {});
    this.next = 1;
    this.waiting = new Map();
    this.listeners = [];
    let buf = Buffer.alloc(0);
    this.proc.stdio[4].on('data', (chunk) => {
      buf = Buffer.concat([buf, chunk]);
      for (let end; (end = buf.indexOf(0)) >= 0; buf = buf.subarray(end + 1)) {
        const msg = JSON.parse(buf.subarray(0, end).toString());
        if (msg.id && this.waiting.has(msg.id)) {
          const { resolve, reject } = this.waiting.get(msg.id);
          this.waiting.delete(msg.id);
          if (msg.error) reject(new Error(`${msg.error.message}`)); else resolve(msg.result);
        } else if (msg.method) for (const l of this.listeners) l(msg);
      }
    });
  }
  send(method, params = {}, sessionId) {
    const id = this.next++;
    this.proc.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }
  close() {
    const exited = new Promise((resolve) => this.proc.once('exit', resolve));
    this.proc.kill();
    return exited;
  }
}

class Page {
  constructor(browser, sessionId) { this.b = browser; this.s = sessionId; this.logs = []; }
  static async open(browser, width, height) {
    const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(browser, sessionId);
    browser.listeners.push((m) => {
      if (m.sessionId === sessionId && m.method === 'Runtime.consoleAPICalled')
        page.logs.push(m.params.args.map((a) => a.value ?? a.description).join(' '));
    });
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false });
    return page;
  }
  send(method, params) { return this.b.send(method, params, this.s); }
  async eval(expr) {
    const r = await this.send('Runtime.evaluate', { expression: expr, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(r.exceptionDetails.exception?.description || r.exceptionDetails.text);
    return r.result.value;
  }
  async goto(url) { await this.send('Page.navigate', { url }); }
  // The page's test hook (null until the game runs).
  async state() {
    return JSON.parse(await this.eval(
      `(typeof Module !== 'undefined' && Module.calledRun && Module._refugio_test_state) ? UTF8ToString(Module._refugio_test_state()) : 'null'`));
  }
  async waitFor(what, test, seconds) {
    const until = Date.now() + seconds * 1000;
    for (;;) {
      const s = await this.state().catch(() => null);
      if (s && test(s)) return s;
      if (Date.now() > until) throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(s)}; page log:\n${this.logs.slice(-20).join('\n')}`);
      await sleep(100);
    }
  }
  async key(type, key, code, vk) {
    await this.send('Input.dispatchKeyEvent', { type, key, code, windowsVirtualKeyCode: vk, nativeVirtualKeyCode: vk });
  }
  async mouse(type, x, y) {
    await this.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', buttons: type === 'mouseReleased' ? 0 : 1, clickCount: 1 });
  }
  async screenshot(file) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    const png = Buffer.from(data, 'base64');
    if (file) fs.writeFileSync(file, png);
    return png;
  }
  // Distinct colours (5 bits a channel) of a screenshot, counted in the page from the PNG itself, so a
  // WebGL canvas reads the same as a 2D one. A blank page has one or two.
  async colours() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    return this.eval(`new Promise((resolve) => { const img = new Image(); img.onload = () => {
      const t = document.createElement('canvas'); t.width = 320; t.height = 180;
      const g = t.getContext('2d'); g.drawImage(img, 0, 0, 320, 180);
      const d = g.getImageData(0, 0, 320, 180).data; const seen = new Set();
      for (let i = 0; i < d.length; i += 4) seen.add((d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | (d[i + 2] >> 3));
      resolve(seen.size); }; img.onerror = () => resolve(0); img.src = 'data:image/png;base64,${data}'; })`);
  }
}

function siteSize() {
  let total = 0;
  const parts = {};
  for (const f of fs.readdirSync(site)) {
    const n = fs.statSync(path.join(site, f)).size;
    parts[f] = n;
    total += n;
  }
  return { total, parts };
}

async function main() {
  const exe = findChromium();
  if (!exe) { console.log('skipped: no chromium on PATH (apt-get install chromium)'); process.exit(77); }
  if (!fs.existsSync(path.join(site, 'index.html'))) throw new Error(`${site}/index.html is missing: run scripts/build-web.sh`);
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'refugio-chromium-'));
  const browser = new Browser(exe, profile);
  const figures = {};
  try {
    // The bare page: its first frame and its frame's work.
    const bp = await Page.open(browser, 1280, 720);
    await bp.goto(`${base}/bare/index.html`);
    const b = await bp.waitFor('the bare page to run 240 frames', (s) => s.frames >= 240, 60);
    figures.bareFirstFrameMs = b.firstMenuAt;
    figures.bareWorkMs = b.workMean;

    // The game: the start menu, then a new game by a click on its button.
    const page = await Page.open(browser, 1280, 720);
    await page.goto(`${base}/index.html`);
    const menu = await page.waitFor('the start menu', (s) => s.scene === 'MenuInicio' && s.firstMenuAt > 0, 120);
    figures.firstMenuMs = menu.firstMenuAt;
    await page.waitFor('the start menu to settle', (s) => s.frame > menu.frame + 30, 30);
    if (shots) await page.screenshot(path.join(shots, 'menu.png'));
    const menuColours = await page.colours();
    check(menuColours > 20, `the start menu is drawn (${menuColours} colours in the screenshot)`);
    const where = JSON.parse(await page.eval(`UTF8ToString(Module.ccall('refugio_test_where', 'number', ['string'], ['BotonNuevaPartida']))`));
    check(Array.isArray(where), 'the start menu shows its new-game button');
    if (!Array.isArray(where)) throw new Error('no new-game button');
    // New game opens the choice of difficulty: Normal starts the game.
    for (let i = 0; i < 3; ++i) {
      const s = await page.state();
      if (s.scene !== 'MenuInicio') break;
      const target = i === 0 ? where : JSON.parse(await page.eval(`UTF8ToString(Module.ccall('refugio_test_where', 'number', ['string'], ['BotonDificultadNormal']))`)) || where;
      await page.mouse('mouseMoved', target[0], target[1]);
      await page.mouse('mousePressed', target[0], target[1]);
      await sleep(80);
      await page.mouse('mouseReleased', target[0], target[1]);
      await sleep(1500);
    }
    const level = await page.waitFor('a level with the survivor after "Nueva partida"',
      (s) => s.scene !== 'MenuInicio' && Array.isArray(s.player), 120);
    figures.firstLevel = level.scene;
    await sleep(2000);
    // Walk right with D for a second and a half.
    const before = (await page.state()).player;
    await page.key('keyDown', 'd', 'KeyD', 68);
    await sleep(1500);
    await page.key('keyUp', 'd', 'KeyD', 68);
    await sleep(300);
    const walked = await page.state();
    check(walked.player[0] > before[0] + 0.5, `D walks the survivor right (x ${before[0].toFixed(2)} -> ${walked.player[0].toFixed(2)})`);
    // Fire: the left button held to the survivor's right aims there and shoots.
    let bullets = 0;
    await page.mouse('mouseMoved', 1100, 360);
    await page.mouse('mousePressed', 1100, 360);
    for (let i = 0; i < 15; ++i) { await sleep(100); bullets = Math.max(bullets, (await page.state()).bullets); }
    await page.mouse('mouseReleased', 1100, 360);
    check(bullets > 0, `the held button fires (${bullets} bullets in flight at most)`);
    const after = await page.state();
    check(/^[0-9a-f]{16}$/.test(after.hash || ''), `the hook gives the state hash (${after.hash}) and scene (${after.scene})`);
    if (shots) await page.screenshot(path.join(shots, 'level.png'));
    const colours = await page.colours();
    check(colours > 50, `the level is drawn (${colours} colours in the screenshot)`);

    // The busiest level, measured: the frame's own work against the bare page's.
    await page.goto(`${base}/index.html?scene=${BUSIEST}`);
    await page.waitFor(`the busiest level ${BUSIEST}`, (s) => s.scene === BUSIEST && s.frames > 60, 120);
    await sleep(1000);
    await page.eval('Module._refugio_test_reset_frames()');
    const busy = await page.waitFor('300 measured frames', (s) => s.frames >= 300, 120);
    if (shots) await page.screenshot(path.join(shots, 'busiest.png'));
    // Fresh numbers of the bare page in the same run, just after.
    await bp.goto(`${base}/bare/index.html`);
    const b2 = await bp.waitFor('the bare page again', (s) => s.frames >= 300, 60);
    figures.busiestWorkMs = busy.workMean;
    figures.busiestWorkP90Ms = busy.workP90;
    figures.bareWorkMs = b2.workMean;
    figures.workRatio = busy.workMean / Math.max(b2.workMean, 1e-3);
    figures.startRatio = figures.firstMenuMs / Math.max(figures.bareFirstFrameMs, 1e-3);
    const size = siteSize();
    figures.siteBytes = size.total;
    figures.siteParts = size.parts;
    check(size.total <= 25 * 1024 * 1024, `the page is at most 25 MB (${(size.total / 1048576).toFixed(1)} MB)`);
    // The ratios are reported; they are targets for the figures, not pass/fail on a shared machine.
    console.log(`web figures: ${JSON.stringify(figures)}`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
  }
  if (failures.length) { console.log(`${failures.length} check(s) failed`); process.exit(1); }
}

main().catch((e) => { console.error(`browser test: ${e.message}`); process.exit(1); });
