// What the game's screens look like on the canvas: the key elements of each screen at the places the
// interface lays them out (1080 x 1920 layout units, origin at the bottom left, scaled to the canvas
// width), and a reading of a screenshot that says which screen shows. Colours are checked with a
// tolerance over regions clear of labels, so that anti-aliasing, fades and the scene behind
// translucent panels do not decide a check.

const LAYOUT_WIDTH = 1080;

const COLORS = {
  playGreen: [0.18, 0.76, 0.33],
  buttonGreen: [0.22, 0.72, 0.32],  // claim button, affordable upgrade card
  upgradeGrey: [0.29, 0.29, 0.33],  // an upgrade card the coins do not reach (its grey, dimmed as disabled)
  upgradeBlue: [0.25, 0.5, 0.9],    // a free upgrade
  upgradeGold: [0.85, 0.62, 0.15],  // a maxed upgrade
  retryOrange: [1.0, 0.56, 0.16],
  coinYellow: [1.0, 0.82, 0.2],
  rewardYellow: [1.0, 0.8, 0.15],  // the completed screen's coin icon
  multiplierYellow: [0.98, 0.8, 0.2],
  collectGrey: [0.35, 0.38, 0.45],
  shopDim: [0.09, 0.11, 0.2],
  shopClose: [0.9, 0.3, 0.3],
  shopAd: [0.58, 0.36, 0.9],        // the watch-an-ad button of a theme
  shopEquip: [0.2, 0.52, 0.92],     // a bought item's equip button
  shopEquipped: [1.0, 0.93, 0.55],  // the card of the item worn
  white: [1, 1, 1],
};

// A rectangle in layout units: x0..x1, y0..y1 (y up from the bottom edge).
function box(x0, y0, x1, y1) {
  return { x0, y0, x1, y1 };
}

// Regions clear of the labels on top of the buttons and bars.
export const REGIONS = {
  playButton: box(250, 740, 330, 900),          // left part of PLAY (540, 820), 600 x 190
  upgradeCards: [200, 540, 880].map((x) => box(x - 140, 440, x - 120, 470)),  // left edge of each card
  hudCoinIcon: box(66, 1744, 78, 1756),         // the coin bar's icon, left of its "$" mark
  settingsBars: box(945, 1768, 995, 1776),      // the upper ring of the settings button's gear
  retryButton: (h) => box(250, h / 2 - 230, 330, h / 2 - 70),  // left part of TRY AGAIN (540, H/2-150)
  claimButton: box(205, 810, 235, 990),         // left edge of CLAIM: 200..880 x 800..1000
  collectButton: box(265, 590, 295, 730),       // left edge of NO, THANKS: 260..820 x 580..740
  multiplier: box(425, 1400, 450, 1460),        // the multiplier badge above the meter, left of its "x"
  rewardCoinIcon: box(686, 1790, 696, 1810),    // the gold face of the completed screen's coin icon, top right
  shopDim: box(8, 900, 28, 1100),               // the shop's backdrop, left of its cards
  shopClose: box(890, 1700, 915, 1800),         // left part of the shop's close button (960, 1750)
  shopSecondCard: box(563, 1100, 580, 1200),    // left edge of the second card of a page
  shopSecondButton: box(600, 950, 640, 1040),   // left part of the second card's button
};

// The fraction of a named region (placed from the top of a screen of layout height h where it says
// so) in a named colour.
export function regionIn(image, region, color, tolerance = 0.1) {
  return fractionNear(image, REGIONS[region], COLORS[color], tolerance);
}

// Layout height of the image: the canvas scaler keeps the width at 1080 units on a portrait screen.
export function layoutHeight(image) {
  return (image.height * LAYOUT_WIDTH) / image.width;
}

// Fraction of the region's pixels within `tolerance` of `rgb` (0..1 per channel).
export function fractionNear(image, region, rgb, tolerance = 0.1) {
  const scale = image.width / LAYOUT_WIDTH;
  const top = (y) => Math.round(image.height - y * scale);
  const x0 = Math.max(0, Math.round(region.x0 * scale)), x1 = Math.min(image.width, Math.round(region.x1 * scale));
  const y0 = Math.max(0, top(region.y1)), y1 = Math.min(image.height, top(region.y0));
  let near = 0, count = 0;
  for (let y = y0; y < y1; ++y)
    for (let x = x0; x < x1; ++x) {
      const i = (y * image.width + x) * 4;
      ++count;
      if (Math.abs(image.data[i] / 255 - rgb[0]) <= tolerance && Math.abs(image.data[i + 1] / 255 - rgb[1]) <= tolerance &&
          Math.abs(image.data[i + 2] / 255 - rgb[2]) <= tolerance)
        ++near;
    }
  return count ? near / count : 0;
}

// How much redder than blue the whole image is on average (-1..1): the warm track themes make the sky,
// the fog and the track orange, the day look is blue and grey.
export function warmth(image) {
  let sum = 0;
  let count = 0;
  for (let i = 0; i < image.data.length; i += 4 * 7, ++count) sum += (image.data[i] - image.data[i + 2]) / 255;
  return count ? sum / count : 0;
}

// Mean brightness (0..1) of the whole image.
export function meanBrightness(image) {
  let sum = 0;
  const step = 4 * 7;  // every 7th pixel is plenty
  let count = 0;
  for (let i = 0; i < image.data.length; i += step, ++count)
    sum += (image.data[i] + image.data[i + 1] + image.data[i + 2]) / (3 * 255);
  return count ? sum / count : 0;
}

// The key elements of the image, each as the fraction of its region in its colour.
export function elements(image) {
  const h = layoutHeight(image);
  const cards = REGIONS.upgradeCards.map((r) =>
    Math.max(...["buttonGreen", "upgradeGrey", "upgradeBlue", "upgradeGold"].map((c) => fractionNear(image, r, COLORS[c], 0.06))));
  return {
    playButton: fractionNear(image, REGIONS.playButton, COLORS.playGreen),
    upgradeCards: Math.min(...cards),
    hudCoinIcon: fractionNear(image, REGIONS.hudCoinIcon, COLORS.coinYellow),
    settingsBars: fractionNear(image, REGIONS.settingsBars, COLORS.white, 0.15),
    retryButton: fractionNear(image, REGIONS.retryButton(h), COLORS.retryOrange),
    claimButton: fractionNear(image, REGIONS.claimButton, COLORS.buttonGreen),
    collectButton: fractionNear(image, REGIONS.collectButton, COLORS.collectGrey),
    multiplier: fractionNear(image, REGIONS.multiplier, COLORS.multiplierYellow),
    rewardCoinIcon: fractionNear(image, REGIONS.rewardCoinIcon, COLORS.rewardYellow),
  };
}

const SHOWN = 0.8;   // an element counts as drawn when this much of its region has its colour
const ABSENT = 0.2;  // and as not drawn below this

// Which screen the image shows: "tapToPlay", "completed", "failed", "game", or null (a fade, the
// splash, the player wait or anything else).
export function classify(image) {
  const e = elements(image);
  if (e.claimButton >= SHOWN && e.multiplier >= SHOWN) return "completed";
  if (e.retryButton >= SHOWN) return "failed";
  if (e.playButton >= SHOWN && e.upgradeCards >= SHOWN) return "tapToPlay";
  if (e.hudCoinIcon >= SHOWN && e.settingsBars >= SHOWN && e.playButton <= ABSENT && e.retryButton <= ABSENT &&
      e.claimButton <= ABSENT)
    return "game";
  return null;
}

// What must be drawn (and what must not) on each screen; returns the list of failed checks.
export function checkScreen(name, image) {
  const e = elements(image);
  const problems = [];
  const shown = (key, what) => { if (e[key] < SHOWN) problems.push(`${name}: ${what} not drawn (${e[key].toFixed(2)})`); };
  const absent = (key, what) => { if (e[key] > ABSENT) problems.push(`${name}: ${what} drawn (${e[key].toFixed(2)})`); };
  if (name === "tapToPlay") {
    shown("playButton", "the green play button");
    shown("upgradeCards", "the three upgrade cards");
    shown("hudCoinIcon", "the coin bar");
    shown("settingsBars", "the settings button");
  } else if (name === "game") {
    shown("hudCoinIcon", "the level's coin bar");
    shown("settingsBars", "the settings button");
    absent("playButton", "the play button");
    absent("retryButton", "the retry button");
  } else if (name === "failed") {
    shown("retryButton", "the orange retry button");
    absent("playButton", "the play button");
    if (meanBrightness(image) > 0.45) problems.push("failed: the backdrop does not dim the scene");
  } else if (name === "completed") {
    shown("claimButton", "the green claim button");
    shown("multiplier", "the meter's multiplier badge");
    shown("rewardCoinIcon", "the coin balance bar");
  } else if (name === "shop") {
    if (regionIn(image, "shopDim", "shopDim") < SHOWN) problems.push("shop: the backdrop not drawn");
    if (regionIn(image, "shopClose", "shopClose") < SHOWN) problems.push("shop: the close button not drawn");
  } else if (name === "completedCollect") {
    shown("claimButton", "the green claim button");
    shown("collectButton", "the collect button");
  }
  return problems;
}
