// Writes content/Art/<picture>.svg for every picture line of content/ArtMap.tsv from the open
// game icon set, in the line's colour with a dark rim, and removes SVGs no line names any more.
// Run by hand after editing the mapping: `npm ci && npm run icons` in tools/art.
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const content = path.resolve(here, "../../content");
const art = path.join(content, "Art");
const set = JSON.parse(fs.readFileSync(path.join(here, "node_modules/@iconify-json/game-icons/icons.json"), "utf8"));

function iconBody(name) {
  for (let hops = 0; hops < 4; ++hops) {
    if (set.icons[name]) return set.icons[name].body;
    if (!set.aliases?.[name]) break;
    name = set.aliases[name].parent;
  }
  return null;
}

const lines = fs.readFileSync(path.join(content, "ArtMap.tsv"), "utf8").split("\n");
const palette = new Map();
const pictures = [];
const errors = [];
lines.forEach((raw, i) => {
  const text = raw.replace(/\r$/, "");
  if (!text || text.startsWith("#")) return;
  const parts = text.split("\t").filter((p) => p);
  if (parts[0].startsWith("@")) palette.set(parts[0].slice(1), parts[1]);
  else if (!parts[1].startsWith("=")) pictures.push({ name: parts[0], icon: parts[1], colour: parts[2] ?? "#ffffff", line: i + 1 });
});

const rim = 'fill="none" stroke="#15121c" stroke-width="40" stroke-linejoin="round"';
const wanted = new Set();
for (const p of pictures) {
  const body = iconBody(p.icon);
  let colour = p.colour.startsWith("@") ? palette.get(p.colour.slice(1)) : p.colour;
  if (!body) errors.push(`ArtMap.tsv:${p.line}: no icon "${p.icon}" in the set`);
  if (!colour) errors.push(`ArtMap.tsv:${p.line}: no palette colour "${p.colour}"`);
  if (!body || !colour) continue;
  const svg =
    `<svg xmlns="http://www.w3.org/2000/svg" viewBox="-24 -24 560 560" width="560" height="560">\n` +
    `<!-- ${p.icon} from the game-icons.net set, CC BY 3.0 (see content/CREDITS.md) -->\n` +
    body.replaceAll('fill="currentColor"', rim) + "\n" +
    body.replaceAll('fill="currentColor"', `fill="${colour}"`) + "\n</svg>\n";
  const file = path.join(art, p.name + ".svg");
  wanted.add(path.resolve(file));
  fs.mkdirSync(path.dirname(file), { recursive: true });
  if (!fs.existsSync(file) || fs.readFileSync(file, "utf8") !== svg) fs.writeFileSync(file, svg);
}

function* svgsUnder(dir) {
  for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) yield* svgsUnder(p);
    else if (e.name.endsWith(".svg")) yield p;
  }
}
let removed = 0;
for (const f of svgsUnder(art))
  if (!wanted.has(path.resolve(f))) {
    fs.rmSync(f);
    ++removed;
  }

for (const e of errors) console.error(e);
console.log(`${wanted.size} pictures written, ${removed} stale ones removed`);
process.exit(errors.length ? 1 : 0);
