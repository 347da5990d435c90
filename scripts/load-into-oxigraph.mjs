#!/usr/bin/env node
// Loads RDF files into an Oxigraph store the way a user's tool does: every owl:imports is followed through
// the OASIS catalog of --catalog DIR, and an import that resolves nowhere is an error. Then runs each --query
// and prints its results as tab-separated lines with a header.
//
//   node scripts/load-into-oxigraph.mjs [--catalog DIR] [--query FILE.rq]... DATA...
//
// Exit status: 0 loaded (and queried), 1 a file did not parse or an import did not resolve, 2 usage.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import oxigraph from 'oxigraph';

const OWL_IMPORTS = 'http://www.w3.org/2002/07/owl#imports';

function usage(message) {
    console.error(`load-into-oxigraph: ${message}`);
    process.exit(2);
}

const args = process.argv.slice(2);
let catalogDir = null;
const queries = [];
const files = [];
for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--catalog')
        catalogDir = args[++i] ?? usage('--catalog needs a folder');
    else if (args[i] === '--query')
        queries.push(args[++i] ?? usage('--query needs a file'));
    else if (args[i].startsWith('--'))
        usage(`unknown option ${args[i]}`);
    else
        files.push(args[i]);
}
if (files.length === 0) usage('no data file given');

function formatOf(file) {
    const name = file.replace(/\.gz$/, '');
    if (name.endsWith('.ttl')) return 'text/turtle';
    if (name.endsWith('.nt')) return 'application/n-triples';
    if (name.endsWith('.nq')) return 'application/n-quads';
    if (name.endsWith('.owl') || name.endsWith('.rdf')) return 'application/rdf+xml';
    throw new Error(`${file}: no RDF format known for this extension`);
}

function readText(file) {
    const bytes = fs.readFileSync(file);
    return (file.endsWith('.gz') ? zlib.gunzipSync(bytes) : bytes).toString('utf8');
}

// name -> file, from <uri name="..." uri="..."/> entries, relative to the catalog's folder.
function readCatalog(dir) {
    const entries = new Map();
    if (!dir) return entries;
    const text = fs.readFileSync(path.join(dir, 'catalog-v001.xml'), 'utf8');
    for (const match of text.matchAll(/<uri\b[^>]*>/g)) {
        const name = /\bname="([^"]*)"/.exec(match[0]);
        const uri = /\buri="([^"]*)"/.exec(match[0]);
        if (name && uri) entries.set(name[1].replace(/&amp;/g, '&'), path.join(dir, uri[1].replace(/&amp;/g, '&')));
    }
    return entries;
}

const store = new oxigraph.Store();
const catalog = readCatalog(catalogDir);
const loadedFiles = new Set();
let failed = false;

function load(file) {
    const resolved = path.resolve(file);
    if (loadedFiles.has(resolved)) return;
    loadedFiles.add(resolved);
    try {
        store.load(readText(file), {format: formatOf(file), base_iri: 'file://' + resolved});
    } catch (e) {
        console.error(`load-into-oxigraph: ${file}: ${e.message ?? e}`);
        failed = true;
    }
}

files.forEach(load);
// Follow the imports to a fixed point: an imported ontology may import others.
const resolvedImports = new Set();
for (let changed = true; changed;) {
    changed = false;
    for (const quad of store.match(null, oxigraph.namedNode(OWL_IMPORTS), null, null)) {
        const iri = quad.object.value;
        if (resolvedImports.has(iri)) continue;
        resolvedImports.add(iri);
        const file = catalog.get(iri);
        if (!file || !fs.existsSync(file)) {
            console.error(`load-into-oxigraph: the import ${iri} does not resolve through the catalog`);
            failed = true;
            continue;
        }
        load(file);
        changed = true;
    }
}
console.error(`load-into-oxigraph: ${store.size} statements from ${loadedFiles.size} files`);

for (const queryFile of queries) {
    const results = store.query(fs.readFileSync(queryFile, 'utf8'));
    if (!Array.isArray(results)) {
        console.log(String(results));
        continue;
    }
    const names = results.length ? [...results[0].keys()] : [];
    console.log(names.join('\t'));
    for (const row of results) console.log(names.map((n) => (row.get(n) ? row.get(n).value : '')).join('\t'));
}
process.exit(failed ? 1 : 0);
