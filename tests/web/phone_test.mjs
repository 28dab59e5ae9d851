#!/usr/bin/env node
// The web page on a phone: Debian's chromium, headless, with a phone's screen (412x915 at a device
// scale of 2.6, turned to landscape, and 360x640) and touch events only, driven through the DevTools
// protocol. It plays a new game by touch (walk and aim with two fingers at once, fire, open the
// backpack and drag an item, pause, the back gesture), reloads the page and continues with nothing
// lost, closes the page right after the game wrote and finds the write on reopening, refuses a second
// tab the save, survives a full storage quota, starts offline after one visit and takes a new version
// when one is served, and follows the device's languages in order. It measures how soon an aim touch
// turns and fires (frames) and the frame's work under a 4x CPU slowdown against the bare SDL page's.
//
// usage: node tests/web/phone_test.mjs BUILD_WEB_DIR [--shots DIR]
// Prints the figures as one JSON line ("phone figures: {...}"); exits 0 when every check passes,
// 77 when there is no chromium.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { Browser, Page, checker, findChromium, serve, sleep, testArguments } from './devtools.mjs';

const { site, bare, shots } = testArguments();
const BUSIEST = process.env.REFUGIO_WEB_BUSIEST || 'Urbanizacion_4';
const PHONE = { width: 412, height: 915, scale: 2.6 };
const SMALL = { width: 360, height: 640, scale: 2 };
const { check, failures } = checker();
const figures = {};

// --- The phone: its screen, its fingers, the game's hooks ------------------------------------------
class Phone {
  constructor(page) { this.page = page; this.screen = PHONE; }
  static async open(browser, screen = PHONE, landscape = false) {
    const phone = new Phone(await Page.open(browser, screen.width, screen.height,
      { mobile: true, deviceScaleFactor: screen.scale, touch: true }));
    await phone.turn(screen, landscape);
    return phone;
  }
  // The screen as the phone holds it: portrait, or turned a quarter to landscape.
  async turn(screen, landscape) {
    const [width, height] = landscape ? [screen.height, screen.width] : [screen.width, screen.height];
    this.screen = { width, height, scale: screen.scale };
    await this.page.send('Emulation.setDeviceMetricsOverride', {
      width, height, deviceScaleFactor: screen.scale, mobile: true,
      screenOrientation: landscape ? { type: 'landscapePrimary', angle: 90 } : { type: 'portraitPrimary', angle: 0 } });
  }
  eval(expr) { return this.page.eval(expr); }
  // Loads the tab's page again (or another address in it) and waits until the new document is there,
  // so that nothing is read from the page being left.
  async reload(url = null) {
    await this.eval('window.refugioLeftPage = true');
    if (url) await this.page.goto(url); else await this.page.send('Page.reload', {});
    for (const until = Date.now() + 60000; await this.eval('!!window.refugioLeftPage').catch(() => true);) {
      if (Date.now() > until) throw new Error('the page was not loaded again within 60 s');
      await sleep(100);
    }
  }
  close() { return this.page.b.send('Target.closeTarget', { targetId: this.page.targetId }).then(() => sleep(300)); }
  state() { return this.page.state(); }
  waitFor(what, test, seconds) { return this.page.waitFor(what, test, seconds); }
  async store() { return JSON.parse(await this.eval('UTF8ToString(Module._refugio_test_store())')); }
  async save() { return this.eval('JSON.parse(JSON.stringify(Module.refugioSave))'); }
  async phoneState() { return this.eval('JSON.parse(JSON.stringify(Module.refugioPhone))'); }
  // The canvas's pixels per CSS pixel: the device scale, at most 2 (web/library_display.js).
  async pixels() { return this.eval('Module.canvas.width / Module.canvas.getBoundingClientRect().width'); }
  // Where a control or picture is, in the page's CSS pixels (the game gives canvas pixels).
  async where(name) {
    const c = await this.page.where(name);
    const ratio = c && await this.pixels();
    return c && [c[0] / ratio, c[1] / ratio];
  }
  async waitShown(name, seconds) {
    const until = Date.now() + seconds * 1000;
    for (;;) {
      const at = await this.where(name).catch(() => null);
      if (at) return at;
      if (Date.now() > until) throw new Error(`timed out waiting for ${name} to be shown`);
      await sleep(250);
    }
  }
  // Fingers: each a [x, y] in CSS pixels, all that touch the screen at once.
  touch(type, fingers) { return this.page.touch(type, fingers.map(([x, y], i) => ({ x, y, id: i + 1 }))); }
  async tap(at) {
    await this.touch('touchStart', [at]);
    await sleep(80);
    await this.touch('touchEnd', []);
    await sleep(150);
  }
  async tapControl(name, seconds = 30) { await this.tap(await this.waitShown(name, seconds)); }
  // A finger drawn from `from` to `to` in steps, as a finger moves.
  async drag(from, to, ms = 500) {
    await this.touch('touchStart', [from]);
    const steps = 10;
    for (let i = 1; i <= steps; ++i) {
      await this.touch('touchMove', [[from[0] + (to[0] - from[0]) * i / steps, from[1] + (to[1] - from[1]) * i / steps]]);
      await sleep(ms / steps);
    }
    await this.touch('touchEnd', []);
    await sleep(200);
  }
  // The sticks as the game lays them out (platform/input DefaultStickLayout): the movement stick
  // floats in the left half, the aiming stick sits near the bottom-right corner.
  async sticks() {
    const [w, h] = [this.screen.width, this.screen.height];
    const s = await this.pixels();
    const r = Math.max(24, 0.12 * Math.min(w * s, h * s)) / s;
    return { radius: r, move: [1.6 * r + 10, h - 1.6 * r], aim: [w - 1.6 * r, h - 1.6 * r] };
  }
  async shot(name) { if (shots) await this.page.screenshot(path.join(shots, `${name}.png`)); }
}

// --- Playing: a new game by touch alone -----------------------------------------------------------
async function startMenu(phone, seconds = 120) {
  return phone.waitFor('the start menu', (s) => s && s.scene === 'MenuInicio' && s.frame > 20, seconds);
}
async function newGame(phone) {
  await phone.tapControl('BotonNuevaPartida');
  // New game asks for the difficulty (Normal), and a save with progress asks first.
  for (let i = 0; i < 20 && (await phone.state()).scene === 'MenuInicio'; ++i) {
    const sure = (await phone.where('BotonDificultadNormal')) || (await phone.where('BotonConfirmarNuevaPartida'));
    if (sure) await phone.tap(sure);
    await sleep(500);
  }
  await phone.waitFor('the first level', (s) => s.scene !== 'MenuInicio' && Array.isArray(s.player), 60);
  // The opening lines, then the level's controls.
  await phone.waitShown('BotonMochila', 90);
}

// Walk with one finger and aim with another at once; the gun fires while the aim stick is held.
async function walkAimFire(phone, label) {
  const { move, aim, radius } = await phone.sticks();
  const before = await phone.state();
  const aimBefore = JSON.parse(await phone.eval('UTF8ToString(Module._refugio_test_aim())'));
  const walkTo = [move[0] + radius, move[1]];
  await phone.touch('touchStart', [move]);
  for (let i = 1; i <= 5; ++i) { await phone.touch('touchMove', [[move[0] + radius * i / 5, move[1]]]); await sleep(60); }
  await phone.touch('touchStart', [walkTo, aim]);
  for (let i = 0; i < 12; ++i) {
    // Both fingers move a little, as held fingers do.
    await phone.touch('touchMove', [[walkTo[0], walkTo[1] - (i % 2)], [aim[0], aim[1] - radius * 0.9 - (i % 2)]]);
    await sleep(100);
  }
  await phone.shot(`${label}-play`);
  await phone.touch('touchEnd', []);
  await sleep(300);
  const after = await phone.state();
  const aimAfter = JSON.parse(await phone.eval('UTF8ToString(Module._refugio_test_aim())'));
  check(after.player[0] > before.player[0] + 0.5,
    `${label}: one finger walks the survivor (x ${before.player[0].toFixed(2)} -> ${after.player[0].toFixed(2)})`);
  check(aimAfter.ammo < aimBefore.ammo && aimAfter.turnedAt > aimBefore.turnedAt,
    `${label}: the other finger, at the same time, turns the survivor and fires (cartridges ${aimBefore.ammo} -> ${aimAfter.ammo})`);
}

// How many frames after an aim touch the survivor has turned and fired: the frame count when the
// touch arrives (read by the page's own touch handler) against the frame counts of the first turn
// and the first shot after it (the page samples the aim once a frame).
async function aimLatency(phone) {
  const { aim, radius } = await phone.sticks();
  await phone.eval(`(() => {
    const aim = () => JSON.parse(UTF8ToString(Module._refugio_test_aim()));
    window.aimTouch = { at: null, turned: null, fired: null };
    Module.canvas.addEventListener('touchstart', () => { if (aimTouch.at === null) aimTouch.at = aim().frame; }, { capture: true, once: true });
    const sample = () => {
      const a = aim(), t = window.aimTouch;
      if (t.at !== null) {
        if (t.turned === null && a.turnedAt > t.at) t.turned = a.turnedAt;
        if (t.fired === null && a.shotAt > t.at) t.fired = a.shotAt;
      }
      if (t.fired === null || t.turned === null) requestAnimationFrame(sample);
    };
    requestAnimationFrame(sample);
  })()`);
  // A touch aimed away from where the survivor faces (down and to the left of the stick's centre), held.
  await phone.touch('touchStart', [[aim[0] - radius * 0.8, aim[1] + radius * 0.4]]);
  await sleep(1000);
  const t = await phone.eval('window.aimTouch');
  await phone.touch('touchEnd', []);
  figures.aimTouchFrames = { turned: t.turned - t.at, fired: t.fired - t.at };
  check(t.at !== null && t.turned !== null && t.fired !== null && t.turned - t.at <= 2 && t.fired - t.at <= 2,
    `an aim touch turns the survivor and fires within 2 frames (turned after ${t.turned - t.at}, fired after ${t.fired - t.at})`);
}

// Walks the survivor by finger towards `target` (world units) until the control `until` is shown.
async function walkTo(phone, target, until) {
  const { move, radius } = await phone.sticks();
  let finger = move;
  await phone.touch('touchStart', [finger]);
  try {
    for (let i = 0; i < 100; ++i) {
      if (await phone.where(until)) return true;
      const at = (await phone.state()).player;
      const dx = target[0] - at[0], dy = target[1] - at[1], d = Math.hypot(dx, dy) || 1;
      // The world's y grows upwards, the screen's downwards.
      finger = [move[0] + radius * 0.8 * dx / d, move[1] - radius * 0.8 * dy / d];
      await phone.touch('touchMove', [finger]);
      await sleep(100);
    }
    return false;
  } finally {
    await phone.touch('touchEnd', []);
    await sleep(200);
  }
}

// The tutorial's crate, opened by finger: what it holds is dragged into the backpack.
const CRATE = [5.75, 11.75];
async function crateToBackpack(phone) {
  check(await walkTo(phone, CRATE, 'BotonUsarLoot'), 'a finger walks the survivor to the crate (its button shows)');
  await phone.tapControl('BotonUsarLoot');
  const from = await phone.waitShown('slot28', 10), to = await phone.waitShown('slot0', 10);
  await phone.shot('portrait-crate');
  const before = (await phone.store()).inventory;
  await phone.drag(from, to);
  await sleep(300);
  check((await phone.store()).inventory !== before, 'a finger drags what the crate holds into the backpack (the saved inventory has it)');
  await phone.tapControl('botonCerrarLoot');
}

// The backpack by finger: open it, drag an item from one slot to the next and back, close it.
async function backpack(phone, label) {
  await phone.tapControl('BotonMochila');
  const from = await phone.waitShown('slot0', 10), to = await phone.waitShown('slot1', 10);
  await phone.shot(`${label}-backpack`);
  const before = (await phone.store()).inventory;
  await phone.drag(from, to);
  await sleep(300);
  const moved = (await phone.store()).inventory;
  check(moved !== before, `${label}: a finger drags an item to another slot of the backpack (the saved inventory changed)`);
  await phone.drag(to, from);
  await sleep(300);
  check((await phone.store()).inventory === before, `${label}: and back`);
  await phone.tapControl('botonCerrarMochila');
  await sleep(300);
  return moved;
}

// Pause by its button, by the browser's back gesture and by hiding the page; each time Resume plays on.
async function pause(phone, browser, label) {
  const paused = async (how) => {
    const resume = await phone.waitShown('BotonReanudar', 10).catch(() => null);
    check(resume !== null, `${label}: ${how} opens the pause menu`);
    if (resume) await phone.tap(resume);
    await sleep(300);
    check((await phone.where('BotonReanudar')) === null, `${label}: Resume closes it`);
  };
  await phone.tapControl('BotonPausa');
  await paused('the pause button');
  const history = await phone.page.send('Page.getNavigationHistory');
  if (history.currentIndex > 0) await phone.page.send('Page.navigateToHistoryEntry', { entryId: history.entries[history.currentIndex - 1].id });
  await sleep(500);
  check((await phone.state()).scene !== 'MenuInicio' && !/about:blank/.test(await phone.eval('location.href')),
    `${label}: the back gesture does not leave the game`);
  await paused('the back gesture');
  // Another tab in front hides the page; coming back finds the game paused.
  const other = await Page.open(browser, 200, 200);
  await sleep(700);
  await browser.send('Target.closeTarget', { targetId: other.targetId });
  await phone.page.send('Page.bringToFront');
  await sleep(700);
  await paused('hiding the page');
}

// --- The saved game ---------------------------------------------------------------------------------
const progressKeys = (store) => Object.fromEntries(Object.entries(store).filter(([k]) =>
  /^(Dinero|inventory|Fase\d+|FaseAJugar|Tutorial|ArmaEquipadaActual|MedicinaEquipadaActual|Balas.*|MaxVidaPlayer|PartidaBorrada)$/.test(k)));

async function reload(phone) {
  await sleep(1200);  // a frame's commit is in the browser's storage within a second
  const kept = progressKeys(await phone.store());
  await phone.reload();
  await startMenu(phone);
  const loaded = progressKeys(await phone.store());
  check(JSON.stringify(loaded) === JSON.stringify(kept),
    `a reload loads the whole save before the game reads it (money ${kept.Dinero}, ${Object.keys(kept).length} keys)`);
}

// In the house, by finger: to the shop's counter, the medicines, the first Buy.
const COUNTER = [16.25, 21.0];
async function buy(phone) {
  check(await walkTo(phone, COUNTER, 'BotonUsarTienda'), 'a finger walks the survivor to the shop (its button shows)');
  await phone.tapControl('BotonUsarTienda');
  await phone.tapControl('botonTiendaMedicinas');
  const before = await phone.store();
  await phone.tapControl('Comprar');
  await sleep(100);
  const after = await phone.store();
  check(after.Dinero < before.Dinero && after.inventory !== before.inventory,
    `a finger buys a medicine (money ${before.Dinero} -> ${after.Dinero})`);
  await phone.shot('portrait-shop');
  return progressKeys(after);
}

// --- Main ------------------------------------------------------------------------------------------
async function main() {
  const exe = findChromium();
  if (!exe) { console.log('skipped: no chromium on PATH (apt-get install chromium)'); process.exit(77); }
  if (!fs.existsSync(path.join(site, 'index.html'))) throw new Error(`${site}/index.html is missing: run scripts/build-web.sh`);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'refugio-phone-'));
  // What the server serves can change under the same address: the network gone, a new version.
  const routes = { '/': site, '/bare/': bare };
  const server = await serve(routes);
  const base = () => `http://127.0.0.1:${server.address().port}`;
  // A phone's browser starts sound only after a gesture.
  // One profile for the whole run (the saves live in it), kept across a restart of the browser.
  const launch = () => new Browser(exe, profile, ['--autoplay-policy=user-gesture-required']);
  let browser = launch();
  try {
    // The first visit, in portrait.
    let phone = await Phone.open(browser);
    await phone.page.goto(`${base()}/index.html`);
    await startMenu(phone);
    const save = await phone.save();
    check(save.state === 'loaded' && save.lock !== null, `the save is loaded from the browser's storage before the game starts (lock: ${save.lock})`);
    check(save.persisted !== null, `persistent storage was asked for (the browser said ${save.persisted})`);
    await phone.shot('portrait-menu');
    // The canvas fills the screen at 2 pixels per CSS pixel: the phone's 2.6 is capped (40 % fewer
    // pixels to draw a frame), the picture follows the CSS size exactly.
    const canvas = await phone.eval('[Module.canvas.width, Module.canvas.height, devicePixelRatio]');
    check(canvas[0] === 2 * PHONE.width && canvas[1] === 2 * PHONE.height,
      `the canvas is ${canvas[0]}x${canvas[1]} pixels for ${PHONE.width}x${PHONE.height} at a device scale of ${canvas[2].toFixed(1)} (at most 2 pixels per CSS pixel)`);
    // Sound: a phone's browser holds the audio until a gesture; the game opens its sound at the first
    // tap, and it runs.
    const soundBefore = await phone.eval('Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');
    check(soundBefore !== 'running', `no sound runs before the first gesture (${soundBefore})`);
    await phone.tap([phone.screen.width / 2, 60]);
    await sleep(300);
    check(await phone.eval('Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"') === 'running',
      'the sound runs after the first tap');
    check((await phone.phoneState()).wakeLock !== 'none', `the screen is kept awake where the browser lets it (${(await phone.phoneState()).wakeLock})`);

    const fullscreenShown = () => phone.eval("getComputedStyle(document.getElementById('fullscreen')).display !== 'none'");
    const offered = await phone.eval('!!document.fullscreenEnabled');
    check(!offered || await fullscreenShown(), `the start menu offers the page's fullscreen button (fullscreen ${offered ? 'offered' : 'not offered'} here)`);
    await newGame(phone);
    check(!(await fullscreenShown()), "in a level the page's fullscreen button is hidden (it would cover the game's controls)");
    await phone.shot('portrait-level');
    await walkAimFire(phone, 'portrait');
    await phone.tapControl('BotonRecargar');
    await sleep(2500);
    await aimLatency(phone);
    await crateToBackpack(phone);
    await backpack(phone, 'portrait');
    await pause(phone, browser, 'portrait');

    // Turned to landscape: the game lays itself out again and plays the same.
    await phone.turn(PHONE, true);
    await sleep(1000);
    const size = await phone.eval('[Module.canvas.width, Module.canvas.height]');
    check(size[0] > size[1], `turned to landscape, the canvas follows (${size.join('x')})`);
    await phone.shot('landscape-level');
    await walkAimFire(phone, 'landscape');
    await backpack(phone, 'landscape');
    await phone.turn(PHONE, false);
    await sleep(500);

    // A reload: the save is all there.
    await reload(phone);

    // A purchase in the house, the page closed at once: on reopening the purchase is there, and
    // Continue plays on with it.
    await phone.reload(`${base()}/index.html?scene=Casa2`);
    await phone.waitShown('BotonMochila', 90);
    const bought = await buy(phone);
    await phone.close();
    phone = await Phone.open(browser);
    await phone.page.goto(`${base()}/index.html`);
    await startMenu(phone);
    const reopened = progressKeys(await phone.store());
    check(reopened.Dinero === bought.Dinero && reopened.inventory === bought.inventory,
      `a page closed right after a purchase finds it on reopening (money ${reopened.Dinero})`);
    await phone.tapControl('BotonContinuar');
    await phone.waitShown('BotonMochila', 90);
    const continued = progressKeys(await phone.store());
    check(continued.Dinero === bought.Dinero && continued.inventory === bought.inventory && continued.Tutorial === 1,
      `Continue restores the money (${continued.Dinero}), the progress and the inventory (${(await phone.state()).scene})`);

    // A second tab is told and never shares the save; it starts by itself once the first closes.
    const second = await Phone.open(browser);
    await second.page.goto(`${base()}/index.html`);
    await second.waitFor('the second tab to settle', () => true, 1);
    await sleep(3000);
    const told = await second.eval('document.getElementById("status").textContent');
    check((await second.save()).state === 'other-tab' && told.length > 20, `a second tab is told: "${told}"`);
    await second.shot('second-tab');
    await phone.close();
    await startMenu(second, 60);
    check((await second.save()).lock !== null, 'the second tab takes the save once the first is closed');
    phone = second;

    // Offline: the network gone (and the server answering nothing, should a request get past), the
    // game starts from what the service worker keeps.
    await phone.eval('navigator.serviceWorker.ready.then(() => true)');
    const nothing = fs.mkdtempSync(path.join(os.tmpdir(), 'refugio-nothing-'));
    routes['/'] = nothing;
    await phone.page.send('Network.enable');
    await phone.page.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await phone.reload();
    await startMenu(phone, 60);
    check(true, 'with the network off the game starts after one visit');
    fs.rmSync(nothing, { recursive: true, force: true });
    await phone.page.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

    // A new version served: the service worker takes it, and the next start runs it.
    const next = fs.mkdtempSync(path.join(os.tmpdir(), 'refugio-next-'));
    for (const f of fs.readdirSync(site)) fs.copyFileSync(path.join(site, f), path.join(next, f));
    fs.writeFileSync(path.join(next, 'index.html'), fs.readFileSync(path.join(site, 'index.html'), 'utf8').replace('<title>', '<!-- next version --><title>'));
    fs.writeFileSync(path.join(next, 'sw.js'), fs.readFileSync(path.join(site, 'sw.js'), 'utf8').replace(/const VERSION = '[^']*'/, "const VERSION = 'next'"));
    routes['/'] = next;
    const oldCaches = await phone.eval('caches.keys()');
    await phone.eval('navigator.serviceWorker.getRegistration().then((r) => r.update())');
    await phone.waitFor('the new version', async () => true, 1);
    for (let i = 0; i < 60 && !(await phone.eval("caches.keys().then((k) => k.includes('refugio-next') && k.length === 1)")); ++i) await sleep(500);
    await phone.reload();
    await startMenu(phone, 60);
    check(await phone.eval("document.documentElement.innerHTML.includes('next version')"),
      `a new version served replaces the kept one (${oldCaches.join(',')} -> refugio-next) and runs at the next start`);
    routes['/'] = site;
    fs.rmSync(next, { recursive: true, force: true });
    await phone.close();

    // The device's languages, in order: the first the game has wins.
    const lang = await Phone.open(browser);
    await lang.page.send('Emulation.setUserAgentOverride', { userAgent: await lang.eval('navigator.userAgent'), acceptLanguage: 'de-DE,fr-FR,en' });
    await lang.page.goto(`${base()}/index.html`);
    const french = await startMenu(lang);
    check(french.language === 'fr', `the device's languages in order: German, French, English gives French (${french.language}, from ${(await lang.phoneState()).languages})`);
    await lang.shot('languages-menu');
    await lang.close();

    // The smallest common phone, both ways up: every control on the screen.
    for (const landscape of [false, true]) {
      const label = `360x640 ${landscape ? 'landscape' : 'portrait'}`;
      const small = await Phone.open(browser, SMALL, landscape);
      await small.page.goto(`${base()}/index.html`);
      await startMenu(small);
      await small.shot(`small-${landscape ? 'landscape' : 'portrait'}-menu`);
      for (const name of ['BotonContinuar', 'BotonNuevaPartida', 'BotonOpciones', 'BotonIdioma']) {
        const at = await small.where(name);
        check(at && at[0] > 0 && at[1] > 0 && at[0] < small.screen.width && at[1] < small.screen.height, `${label}: ${name} is on the screen`);
      }
      await small.tapControl('BotonContinuar');
      await small.waitShown('BotonMochila', 90);
      await small.shot(`small-${landscape ? 'landscape' : 'portrait'}-level`);
      for (const name of ['BotonPausa', 'BotonMochila', 'BotonRecargar']) {
        const at = await small.where(name);
        check(at && at[0] > 0 && at[1] > 0 && at[0] < small.screen.width && at[1] < small.screen.height, `${label}: ${name} is on the screen`);
      }
      await small.close();
    }

    // Where the page may not use Web Locks (served over plain http on a network address), the lock of
    // its own does the same.
    const noLocks = async () => {
      const tab = await Phone.open(browser);
      await tab.page.send('Page.addScriptToEvaluateOnNewDocument',
        { source: "Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined });" });
      await tab.page.goto(`${base()}/index.html`);
      return tab;
    };
    const first = await noLocks();
    await startMenu(first);
    const other = await noLocks();
    await sleep(3000);
    check((await first.save()).lock === 'own-lock' && (await other.save()).state === 'other-tab',
      'without Web Locks a second tab is told all the same (the page\'s own lock)');
    await first.close();
    await startMenu(other, 60);
    check((await other.save()).lock === 'own-lock', 'and takes the save once the first is closed');
    await other.close();

    // Quota full: the browser refuses the copy; the player is told, nothing kept is lost, and saving
    // resumes when there is room. The quota a browser gives a site is read once per run, so the
    // browser starts again with a tiny one.
    await browser.close();
    browser = launch();
    const full = await Phone.open(browser);
    await full.page.send('Storage.overrideQuotaForOrigin', { origin: base(), quotaSize: 1 });
    await full.page.goto(`${base()}/index.html`);
    await startMenu(full);
    await full.tapControl('BotonContinuar');
    await full.waitShown('BotonMochila', 90);
    await backpack(full, 'storage full');
    await sleep(1500);
    const refused = await full.save();
    check(refused.failing === 'quota', `a full storage is seen (${refused.failing})`);
    check(full.page.logs.some((l) => /storage is full/.test(l)), 'and the player is told');
    await full.page.send('Storage.overrideQuotaForOrigin', { origin: base() });
    await sleep(3000);
    const resumed = await full.save();
    check(resumed.failing === null && resumed.copies > refused.copies, 'saving resumes when there is room');
    const kept = progressKeys(await full.store());
    await full.page.send('Page.reload', {});
    await startMenu(full);
    check(JSON.stringify(progressKeys(await full.store())) === JSON.stringify(kept), 'and nothing was lost');

    // The frame's work under a 4x CPU slowdown (a mid-range phone) on the busiest level, against the
    // bare SDL page's, in the same run, both at the phone's size.
    await full.page.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await full.page.goto(`${base()}/bare/index.html`);
    const b = await full.waitFor('the bare page', (s) => s && s.frames >= 240, 120);
    await full.page.goto(`${base()}/index.html?scene=${BUSIEST}`);
    await full.waitFor(`the busiest level ${BUSIEST}`, (s) => s && s.scene === BUSIEST && s.frames > 30, 180);
    await full.eval('Module._refugio_test_reset_frames()');
    const busy = await full.waitFor('240 measured frames', (s) => s.frames >= 240, 240);
    await full.page.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    figures.slowBareWorkMs = b.workMean;
    figures.slowBusiestWorkMs = busy.workMean;
    figures.slowWorkRatio = busy.workMean / Math.max(b.workMean, 1e-3);
    console.log(`phone figures: ${JSON.stringify(figures)}`);
  } finally {
    await browser.close();
    server.close();
    // The browser's helpers may still be writing into the profile for a moment: what stays is reported.
    try { fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 }); } catch (e) {
      console.log(`could not remove the browser profile ${profile}: ${e.message}`);
    }
  }
  if (failures.length) { console.log(`${failures.length} check(s) failed`); process.exit(1); }
}

main().catch((e) => { console.error(`phone test: ${e.stack || e.message}`); process.exit(1); });
