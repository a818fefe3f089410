// Writes content/Audio/<name>.wav for every clip of content/Audio/sounds.json with jsfxr: the
// entry's preset drawn with its seed, then its parameters set. The seed also feeds the noise, so a
// clip comes out the same on every run. Run by hand: `npm ci && npm run sounds` in tools/art.
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { jsfxr, sfxr } from "jsfxr";

const here = path.dirname(fileURLToPath(import.meta.url));
const audio = path.resolve(here, "../../content/Audio");
const { clips } = JSON.parse(fs.readFileSync(path.join(audio, "sounds.json"), "utf8"));

// jsfxr draws with Math.random; a seeded generator in its place makes each clip repeatable.
function seeded(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const random = Math.random;
let written = 0;
for (const [name, clip] of Object.entries(clips)) {
  Math.random = seeded(clip.seed);
  const params = new jsfxr.Params();
  params[clip.preset]();
  params.sample_rate = 44100;
  params.sample_size = 16;
  params.sound_vol = 0.25;
  Object.assign(params, clip.set ?? {});
  const wave = sfxr.toWave(params);
  const data = Buffer.from(wave.dataURI.split(",")[1], "base64");
  const file = path.join(audio, name + ".wav");
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, data);
  ++written;
}
Math.random = random;
console.log(`${written} clips written`);
