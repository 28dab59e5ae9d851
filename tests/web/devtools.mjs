// What the browser tests share: a static server on 127.0.0.1, Debian's chromium started headless, and a
// small DevTools protocol client over its --remote-debugging-pipe (no extra package; Node 20 has no
// WebSocket client), with the page's test hook (refugio_test_state) read back as JSON.
//
//   const server = await serve({ '/': siteDir, '/bare/': bareDir });
//   const browser = await Browser.start(findChromium());
//   const page = await Page.open(browser, 1280, 720);
//   await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
//   const s = await page.waitFor('the start menu', (s) => s.scene === 'MenuInicio', 120);
//   ...; await browser.close(); server.close();
//
// ./test.sh runs every tests/web/*_test.mjs as `node TEST BUILD_WEB_DIR` after scripts/build-web.sh,
// under a time limit; a test exits 0 when it passes.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

/// Resolves after ms milliseconds.
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/// A browser test's command line, `node TEST BUILD_WEB_DIR [--shots DIR]`: the web build's folder
/// (build-web when not given), its site and bare page, and the folder for screenshots (null: none).
export function testArguments(argv = process.argv.slice(2)) {
  const webDir = path.resolve(argv[0] || 'build-web');
  const shotsAt = argv.indexOf('--shots');
  const shots = shotsAt >= 0 && argv[shotsAt + 1] ? path.resolve(argv[shotsAt + 1]) : null;
  return { webDir, site: path.join(webDir, 'site'), bare: path.join(webDir, 'game', 'bare'), shots };
}

/// A pass/fail list: check(ok, what) prints the line and remembers the failures.
export function checker() {
  const failures = [];
  const check = (ok, what) => { if (!ok) failures.push(what); console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`); return ok; };
  return { check, failures };
}

// --- A static server on 127.0.0.1 ----------------------------------------------------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.json': 'application/json', '.png': 'image/png', '.webmanifest': 'application/manifest+json', '.css': 'text/css' };

/// Serves folders on 127.0.0.1 at a free port: routes maps a URL prefix ("/", "/bare/") to a folder; the
/// longest matching prefix wins, a folder's address serves its index.html. Nothing outside the folders.
export function serve(routes) {
  const prefixes = Object.keys(routes).sort((a, b) => b.length - a.length);
  const server = http.createServer((req, res) => {
    let url;
    try { url = decodeURIComponent(new URL(req.url, 'http://x').pathname); } catch { res.writeHead(400); res.end(); return; }
    const prefix = prefixes.find((p) => url.startsWith(p));
    if (!prefix) { res.writeHead(404); res.end(); return; }
    const root = path.resolve(routes[prefix]);
    const file = path.join(root, url.slice(prefix.length) || 'index.html');
    if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// --- The browser and a small DevTools protocol client over its pipe --------------------------------
/// The chromium to use: $CHROMIUM, else the first of chromium / chromium-browser / google-chrome on PATH.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':'))
    for (const name of ['chromium', 'chromium-browser', 'google-chrome'])
      if (fs.existsSync(path.join(dir, name))) return path.join(dir, name);
  return null;
}

export class Browser {
  /// Starts chromium headless at 1280x720 with its own fresh profile (removed again by close()).
  static launch(exe, extraFlags = []) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'refugio-chromium-'));
    const browser = new Browser(exe, profile, extraFlags);
    browser.ownProfile = profile;
    return browser;
  }
  /// launch(), then waits for the browser to answer; a browser that does not answer within 30 seconds
  /// (a start that hangs on a loaded machine) is ended and started again, up to `tries` times.
  static async start(exe, extraFlags = [], tries = 3) {
    for (let attempt = 1; ; ++attempt) {
      const browser = Browser.launch(exe, extraFlags);
      let timer;
      const late = new Promise((_, reject) => { timer = setTimeout(() => reject(new Error('chromium did not answer in 30 s')), 30000); });
      try {
        await Promise.race([browser.send('Browser.getVersion'), late]);
        return browser;
      } catch (e) {
        await browser.close();
        if (attempt >= tries) throw new Error(`chromium did not start (${tries} tries): ${e.message}`);
        console.log(`chromium did not start (${e.message}); trying again`);
      } finally {
        clearTimeout(timer);
      }
    }
  }
  constructor(exe, profile, extraFlags = []) {
    const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, '--remote-debugging-pipe',
      '--window-size=1280,720', '--autoplay-policy=no-user-gesture-required', ...extraFlags, 'about:blank'];
    // Chromium refuses to start as root with its sandbox; only then is it turned off.
    if (process.getuid?.() === 0) flags.unshift('--no-sandbox');
    this.proc = spawn(exe, flags, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    this.proc.stderr.on('data', () => {});
    this.exited = new Promise((resolve) => this.proc.once('exit', resolve));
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
    // A browser that dies (or never starts) fails what waits on it instead of hanging.
    this.exited.then((code) => {
      for (const { reject } of this.waiting.values()) reject(new Error(`chromium exited (${code})`));
      this.waiting.clear();
    });
    this.proc.stdio[3].on('error', () => {});
  }
  /// Sends one protocol command (to a page's session when sessionId is given); resolves with its result.
  send(method, params = {}, sessionId) {
    if (this.proc.exitCode !== null || this.proc.signalCode !== null) return Promise.reject(new Error('chromium is not running'));
    const id = this.next++;
    this.proc.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }
  /// Ends the browser, waits for it to exit, removes a profile that launch() made.
  async close() {
    this.proc.kill();
    // One that does not end within 5 seconds is killed.
    const hard = setTimeout(() => this.proc.kill('SIGKILL'), 5000);
    await this.exited;
    clearTimeout(hard);
    // Its helper processes may still be writing into the profile for a moment; what stays behind is
    // reported, not a failure.
    if (this.ownProfile) {
      try {
        fs.rmSync(this.ownProfile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
      } catch (e) {
        console.log(`could not remove the browser profile ${this.ownProfile}: ${e.message}`);
      }
    }
  }
}

export class Page {
  constructor(browser, sessionId) { this.b = browser; this.s = sessionId; this.logs = []; }
  /// A new tab of width x height CSS pixels; options.mobile and options.deviceScaleFactor emulate a phone.
  static async open(browser, width, height, options = {}) {
    const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(browser, sessionId);
    page.targetId = targetId;
    browser.listeners.push((m) => {
      if (m.sessionId === sessionId && m.method === 'Runtime.consoleAPICalled')
        page.logs.push(m.params.args.map((a) => a.value ?? a.description).join(' '));
    });
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    await page.send('Emulation.setDeviceMetricsOverride',
      { width, height, deviceScaleFactor: options.deviceScaleFactor ?? 1, mobile: options.mobile ?? false });
    if (options.touch) await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    return page;
  }
  /// One protocol command in this tab's session.
  send(method, params) { return this.b.send(method, params, this.s); }
  /// The value of a JavaScript expression in the page (promises awaited); throws the page's exception.
  async eval(expr) {
    const r = await this.send('Runtime.evaluate', { expression: expr, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(r.exceptionDetails.exception?.description || r.exceptionDetails.text);
    return r.result.value;
  }
  /// Navigates the tab (does not wait for the load: wait on the state instead).
  async goto(url) { await this.send('Page.navigate', { url }); }
  /// The page's test hook (null until the game runs); full adds the state hash and the bullets in
  /// flight (a walk over every object: a few milliseconds of the page's time, so not for polling).
  async state(full = false) {
    return JSON.parse(await this.eval(
      `(typeof Module !== 'undefined' && Module.calledRun && Module._refugio_test_state) ? UTF8ToString(Module._refugio_test_state(${full ? 1 : 0})) : 'null'`));
  }
  /// The name of the on-screen control a pointer at x, y (CSS pixels at a scale of 1) lands on, or null
  /// when it reaches the level.
  async hit(x, y) {
    return JSON.parse(await this.eval(`UTF8ToString(Module._refugio_test_hit(${Number(x)}, ${Number(y)}))`));
  }
  /// Centre [x, y] in CSS pixels of a shown on-screen control of the game, or null.
  async where(name) {
    return JSON.parse(await this.eval(`UTF8ToString(Module.ccall('refugio_test_where', 'number', ['string'], [${JSON.stringify(name)}]))`));
  }
  /// Polls the hook every 100 ms until test(state) holds; throws after the given seconds with the last
  /// state and the page's recent console lines.
  async waitFor(what, test, seconds) {
    const until = Date.now() + seconds * 1000;
    for (;;) {
      const s = await this.state().catch(() => null);
      if (s && test(s)) return s;
      if (Date.now() > until) throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(s)}; page log:\n${this.logs.slice(-20).join('\n')}`);
      await sleep(100);
    }
  }
  /// A keyboard event (type keyDown / keyUp) with DOM key, code and virtual key code.
  async key(type, key, code, vk) {
    await this.send('Input.dispatchKeyEvent', { type, key, code, windowsVirtualKeyCode: vk, nativeVirtualKeyCode: vk });
  }
  /// A left-button mouse event (mouseMoved / mousePressed / mouseReleased) at CSS pixels x, y.
  async mouse(type, x, y) {
    await this.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', buttons: type === 'mouseReleased' ? 0 : 1, clickCount: 1 });
  }
  /// A press and release of the left button at x, y.
  async click(x, y) {
    await this.mouse('mouseMoved', x, y);
    await this.mouse('mousePressed', x, y);
    await sleep(80);
    await this.mouse('mouseReleased', x, y);
  }
  /// A touch event (touchStart / touchMove / touchEnd / touchCancel); points are [{x, y, id}] in CSS pixels.
  async touch(type, points) {
    await this.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  }
  /// A PNG of the tab (written to file when given).
  async screenshot(file) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    const png = Buffer.from(data, 'base64');
    if (file) fs.writeFileSync(file, png);
    return png;
  }
  /// Distinct colours (5 bits a channel) of a screenshot, counted in the page from the PNG itself, so a
  /// WebGL canvas reads the same as a 2D one. A blank page has one or two.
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
