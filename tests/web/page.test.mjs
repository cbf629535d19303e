// A new player's first minutes in a real browser (headless Chromium, a phone's portrait screen with
// touch): the page loads and draws the menu under the daily gift wheel, the back key (Escape) closes
// the wheel, a finger drag finds the tutorial's first word, a reload keeps that word found, and the
// browser's back closes the wheel that opens again, and the back key on the home screen leaves the page
// for the one before it (the tab's blank page), as a phone's back leaves an app. The steps build on
// each other, in this order.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';

import {
  decodePng, dump, find, firstLevel, pagePoint, pictureStats, startBrowser, startServer, touchDrag,
  until, waitForGame, waitFrames, waitForTree,
} from './harness.mjs';

const GIFT = 'Canvas/Popups/DailyGiftPopup';
const TIP = 'Canvas/Screens/GameScreen/Tutorial/TipPanel/Face/Text';
const PLAY = 'Canvas/Screens/MenuScreen/button_play';
const HAND = 'Canvas/Screens/GameScreen/Tutorial/TutorialHand';
const BOARD = 'Canvas/Screens/GameScreen/PlayArea/BoardArea';

const active = (tree, p) => Boolean(find(tree, p)?.active);
const tutorialKey = (level) => `LevelData_${level.id}_${level.gameMode}_0`;
const foundWords = (text) => (text ? JSON.parse(text).private_ad.filter((w) => w.completed).map((w) => w.word) : []);

describe('the web page', () => {
  let server, session, page;
  const level = firstLevel(0);
  const firstWord = level.words[0];

  before(async () => {
    server = await startServer();
    session = await startBrowser();
    page = session.page;
  });
  after(async () => {
    if (session) await session.close();
    if (server) server.stop();
  });
  // On a failure, what the page logged says more than the assertion.
  const explain = (what) => `${what}\n--- page log ---\n${session.log.join('\n')}`;

  it('loads cross-origin isolated and draws the menu with the gift wheel over it', async () => {
    await page.goto(server.url);
    await waitForGame(page);
    assert.equal(await page.evaluate(() => self.crossOriginIsolated), true, 'threads need an isolated page');
    const tree = await waitForTree(page, (t) => active(t, GIFT));
    assert.ok(active(tree, PLAY), explain('the menu is not there'));

    // The canvas fills the portrait viewport, in device pixels.
    const canvas = await page.evaluate(() => ({
      w: Module.canvas.width, h: Module.canvas.height,
      cssW: Module.canvas.getBoundingClientRect().width, cssH: Module.canvas.getBoundingClientRect().height,
    }));
    assert.deepEqual(canvas, { w: 1080, h: 1920, cssW: 540, cssH: 960 });

    const stats = pictureStats(decodePng(await page.screenshot({ type: 'png' })));
    assert.ok(stats.colours > 100 && stats.drawnShare > 0.3, explain(`a blank canvas: ${JSON.stringify(stats)}`));
  });

  it('closes the gift wheel on the back key (Escape) and shows the menu', async () => {
    await page.keyboard.press('Escape');
    const tree = await waitForTree(page, (t) => !active(t, GIFT));
    assert.ok(active(tree, PLAY));
    const stats = pictureStats(decodePng(await page.screenshot({ type: 'png' })));
    assert.ok(stats.colours > 50 && stats.drawnShare > 0.3, explain(`a blank menu: ${JSON.stringify(stats)}`));
  });

  it("finds the tutorial's first word with a finger drag", async () => {
    const play = find(await waitForTree(page, (t) => find(t, PLAY).interactable), PLAY);
    const at = await pagePoint(page, play);
    await page.touchscreen.tap(at.x, at.y);
    // Until the game screen has faded in (its board takes input) and the tutorial's hand shows the word.
    let tree = await waitForTree(page, (t) => {
      const board = find(t, BOARD);
      return board?.active && board.interactable && board.alpha === 1 && active(t, HAND) &&
             find(t, TIP).text.includes(`'${firstWord.word}'`);
    });

    // From the word's first letter to its last, where the level file puts it.
    const last = {
      x: firstWord.xBegin + firstWord.vertical * (firstWord.word.length - 1),
      y: firstWord.yBegin + firstWord.horizontal * (firstWord.word.length - 1),
    };
    const from = await pagePoint(page, find(tree, `tile_${firstWord.xBegin}_${firstWord.yBegin}`));
    const to = await pagePoint(page, find(tree, `tile_${last.x}_${last.y}`));
    await touchDrag(page, from, to);

    // The tip moves on to the next word, and the store has the word found.
    tree = await waitForTree(page, (t) => active(t, TIP) && !find(t, TIP).text.includes(`'${firstWord.word}'`));
    assert.ok(find(tree, TIP).text.includes(level.words[1].word), explain(`tip: ${find(tree, TIP).text}`));
    assert.deepEqual(foundWords(await page.evaluate((k) => Module.wsStoreGet(k), tutorialKey(level))),
                     [firstWord.word]);
  });

  it('keeps the found word across a reload', async () => {
    // Every set is committed to IndexedDB before the next frame: one frame after the find is enough.
    await waitFrames(page, 1);
    await page.reload();
    await waitForGame(page);
    assert.deepEqual(foundWords(await page.evaluate((k) => Module.wsStoreGet(k), tutorialKey(level))),
                     [firstWord.word], explain('the reload lost the word'));
  });

  it('keeps it when the tab is closed and the page opened again', async () => {
    await page.close();
    page = await session.browser.newPage();
    await session.prepare(page);
    await page.goto(server.url);
    await waitForGame(page);
    assert.deepEqual(foundWords(await page.evaluate((k) => Module.wsStoreGet(k), tutorialKey(level))),
                     [firstWord.word], explain('the closed tab lost the word'));
  });

  it("closes the gift wheel on the browser's back and stays on the page", async () => {
    // The wheel was closed, not spun: it opens again at this start.
    await waitForTree(page, (t) => active(t, GIFT));
    const url = page.url();
    await page.evaluate(() => history.back());
    const tree = await waitForTree(page, (t) => !active(t, GIFT));
    assert.ok(active(tree, PLAY));
    assert.equal(page.url(), url);
    assert.ok(await page.evaluate(() => Module.wsFrames() > 0));
  });

  it('leaves for the page before it on the back key on the home screen (the game quits)', async () => {
    await page.keyboard.press('Escape');
    await until(() => page.url() === 'about:blank');
  });
});
