#!/usr/bin/env node
// The web page in a real browser: Debian's chromium, headless, driven through the DevTools protocol
// (tests/web/devtools.mjs: no extra package). It serves the site on 127.0.0.1, waits for the
// start menu, clicks "Nueva partida", walks the survivor with D, fires with the mouse, reads the
// game's state through the page's test hook and checks a screenshot is not blank. It also measures
// the page against the bare SDL page built the same way: download size, frame work on the busiest
// level, first start menu against the bare page's first frame.
//
// usage: node tests/web/browser_test.mjs BUILD_WEB_DIR [--shots DIR]
// Prints the figures as one JSON line ("web figures: {...}"); exits 0 when every check passes.
import fs from 'node:fs';
import path from 'node:path';
import { Browser, Page, checker, findChromium, serve, sleep, testArguments } from './devtools.mjs';

const { site, bare, shots } = testArguments();
// The busiest level: the most zombies and objects at once.
const BUSIEST = process.env.REFUGIO_WEB_BUSIEST || 'Urbanizacion_4';
const { check, failures } = checker();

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
  const server = await serve({ '/': site, '/bare/': bare });
  const base = `http://127.0.0.1:${server.address().port}`;
  const browser = await Browser.start(exe);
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
    // The CJK font is not part of the page's data: for a player of another language it comes after
    // the start, and the game then draws Chinese text with it.
    check(!(await page.eval('Module.refugioFonts.before')), 'the CJK font is not waited for before the start (device language English)');
    const fonted = await page.waitFor('the CJK font after the start', (s) => /wqy-microhei\.ttc$/.test(s.hanFont || ''), 60).catch(() => null);
    check(fonted !== null, `the CJK font comes after the start and draws Chinese text (${fonted?.hanFont})`);
    const where = await page.where('BotonNuevaPartida');
    check(Array.isArray(where), 'the start menu shows its new-game button');
    if (!Array.isArray(where)) throw new Error('no new-game button');
    // New game opens the choice of difficulty: Normal starts the game.
    for (let i = 0; i < 3; ++i) {
      const s = await page.state();
      if (s.scene !== 'MenuInicio') break;
      const target = i === 0 ? where : (await page.where('BotonDificultadNormal')) || where;
      await page.click(target[0], target[1]);
      await sleep(1500);
    }
    const level = await page.waitFor('a level with the survivor after "Nueva partida"',
      (s) => s.scene !== 'MenuInicio' && Array.isArray(s.player), 120);
    figures.firstLevel = level.scene;
    // Which way SDL draws here: WebGL, or its software renderer through a 2D canvas.
    figures.webgl = await page.eval(`typeof GLctx !== 'undefined' && !!GLctx`);
    await sleep(2000);
    // Walk right with D for a second and a half.
    const before = (await page.state()).player;
    await page.key('keyDown', 'd', 'KeyD', 68);
    await sleep(1500);
    await page.key('keyUp', 'd', 'KeyD', 68);
    await sleep(300);
    const walked = await page.state();
    check(walked.player[0] > before[0] + 0.5, `D walks the survivor right (x ${before[0].toFixed(2)} -> ${walked.player[0].toFixed(2)})`);
    // Fire: the left button held up and to the survivor's right (off both axes: a stick's aim along
    // an axis turns the survivor without a shot) aims there and shoots; a shot takes a round of the
    // gun's. The level's opening lines cover the screen for their first seconds and take the press
    // (and the held button stays theirs), so the button is pressed again each second until a round
    // goes, for at most 20 seconds.
    const [aimX, aimY] = [1100, 160];
    const ammoBefore = (await page.state()).ammo;
    let fired = null, onControl = null;
    for (const until = Date.now() + 20000; Date.now() < until && !(fired?.ammo < ammoBefore);) {
      onControl = await page.hit(aimX, aimY);
      await page.mouse('mouseMoved', aimX, aimY);
      await page.mouse('mousePressed', aimX, aimY);
      for (let i = 0; i < 8 && !(fired?.ammo < ammoBefore); ++i) {
        await sleep(100);
        fired = await page.state();
      }
      await page.mouse('mouseReleased', aimX, aimY);
      await sleep(200);
    }
    check(fired.ammo < ammoBefore, `the held button fires (rounds ${ammoBefore} -> ${fired.ammo}${onControl ? `; the press lands on ${onControl}` : ''})`);
    const after = await page.state(true);
    check(/^[0-9a-f]{16}$/.test(after.hash || ''), `the hook gives the state hash (${after.hash}) and scene (${after.scene})`);
    if (shots) await page.screenshot(path.join(shots, 'level.png'));
    const colours = await page.colours();
    check(colours > 50, `the level is drawn (${colours} colours in the screenshot)`);

    // The busiest level, measured: the frame's own work against the bare page's. The bot plays it
    // with the new game's rounds (a survivor left standing dies). Only the frames that begin with the
    // survivor alive are measured (the page's hook leaves out the death screen and the next load), so
    // when he dies the level is played again, up to four times, until 300 frames of it are measured.
    let busy = null;
    for (let attempt = 1; attempt <= 4 && !(busy?.frames >= 300); ++attempt) {
      if (await page.eval(`Module.ccall('refugio_test_play', 'number', ['string'], [${JSON.stringify(BUSIEST)}])`) !== 1)
        throw new Error(`the game has no scene ${BUSIEST}`);
      const start = await page.waitFor(`the busiest level ${BUSIEST}`, (s) => s.scene === BUSIEST && s.health > 0, 120);
      if (attempt === 1) {
        await page.waitFor('a second of the level', (s) => s.frame > start.frame + 60, 60);
        await page.eval('Module._refugio_test_reset_frames(1)');
      }
      busy = await page.waitFor('300 measured frames', (s) => s.frames >= 300 || !(s.health > 0) || s.scene !== BUSIEST, 120);
      if (busy.frames < 300) console.log(`the survivor died after ${busy.frames} measured frames; the level again`);
    }
    check(busy.frames >= 300, `300 frames of ${BUSIEST} with the survivor alive are measured (${busy.frames})`);
    if (shots) await page.screenshot(path.join(shots, 'busiest.png'));
    // Fresh numbers of the bare page in the same run, just after, in the same (foreground) tab: a
    // background tab gets no animation frames.
    await page.goto(`${base}/bare/index.html`);
    const b2 = await page.waitFor('the bare page again', (s) => s.frames >= 300, 60);
    // A Chinese-speaking device: the font is there before the game starts, so the first menu is drawn
    // with it.
    const zh = await Page.open(browser, 1280, 720);
    await zh.send('Emulation.setUserAgentOverride', { userAgent: await zh.eval('navigator.userAgent'), acceptLanguage: 'zh-CN,en' });
    await zh.goto(`${base}/index.html`);
    const zhMenu = await zh.waitFor('the start menu in Chinese', (s) => s.scene === 'MenuInicio' && s.firstMenuAt > 0, 120);
    check(zhMenu.language === 'zh-Hans' && /wqy-microhei\.ttc$/.test(zhMenu.hanFont || '') && await zh.eval('Module.refugioFonts.before'),
      `a Chinese device's first menu is drawn with the CJK font (${zhMenu.language}, ${zhMenu.hanFont})`);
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
  }
  if (failures.length) { console.log(`${failures.length} check(s) failed`); process.exit(1); }
}

main().catch((e) => { console.error(`browser test: ${e.message}`); process.exit(1); });
