// The page in a landscape desktop browser window with a mouse: the canvas is a 9:16 column in the
// middle (black bars on both sides), drawn in device pixels, mouse clicks land where they are aimed
// inside that column (the menu's play button starts the tutorial), and another tab in front sends
// the game to the background until the page is in front again.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import {
  find, pagePoint, startBrowser, startServer, until, waitForGame, waitForTree, waitFrames,
} from './harness.mjs';

const GIFT = 'Canvas/Popups/DailyGiftPopup';
const PLAY = 'Canvas/Screens/MenuScreen/button_play';
const TIP = 'Canvas/Screens/GameScreen/Tutorial/TipPanel/Face/Text';

describe('the web page in a landscape window', () => {
  let server, session, page;
  before(async () => {
    server = await startServer();
    session = await startBrowser({ width: 1280, height: 720, scale: 1.5, touch: false });
    page = session.page;
  });
  after(async () => {
    if (session) await session.close();
    if (server) server.stop();
  });

  it('letterboxes the canvas to a phone-shaped column in device pixels', async () => {
    await page.goto(server.url);
    await waitForGame(page);
    const box = await page.evaluate(() => {
      const r = Module.canvas.getBoundingClientRect();
      return { left: r.left, width: r.width, height: r.height, w: Module.canvas.width, h: Module.canvas.height };
    });
    assert.deepEqual({ left: box.left, width: box.width, height: box.height }, { left: (1280 - 405) / 2, width: 405, height: 720 });
    // 405 x 720 CSS pixels at 1.5 device pixels each (the half pixel may go either way).
    assert.ok(Math.abs(box.w - 607.5) <= 0.5 && box.h === 1080, JSON.stringify(box));
  });

  it('takes mouse clicks where they are aimed in the column', async () => {
    await waitForTree(page, (t) => find(t, GIFT)?.active);
    await page.keyboard.press('Escape');
    const tree = await waitForTree(page, (t) => !find(t, GIFT).active && find(t, PLAY).interactable);
    const at = await pagePoint(page, find(tree, PLAY));
    await page.mouse.click(at.x, at.y);
    await waitForTree(page, (t) => find(t, TIP)?.active && find(t, TIP).text.length > 0);
  });

  it('goes to the background while another tab is in front, and plays on when it is back', async () => {
    const other = await session.browser.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.visibilityState === 'hidden', { polling: 50 });
    const logged = () => session.log.filter((l) => l.includes('The game goes to the background')).length;
    await until(() => logged() > 0);
    await other.close();
    await page.bringToFront();
    await waitFrames(page, 3);
    assert.equal(logged(), 1);
  });
});
