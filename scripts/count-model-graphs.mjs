#!/usr/bin/env node
// Loads N-Quads files (gzip-compressed when named .gz) into one Oxigraph store, as a bulk loader does with the
// outputs of many `sartell instances --format nquads` runs, and prints one line per named graph:
//
//   GRAPH-IRI <tab> INSTANCES <tab> STATEMENTS
//
// INSTANCES counts the model's entity instances: typed subjects that are no value node (no literal wrapper,
// list cell or set node) and no part of the data ontology's header.
//
//   node scripts/count-model-graphs.mjs FILE.nq[.gz]...
//
// Exit status: 0 loaded, 1 a file did not parse, 2 usage.
import fs from 'node:fs';
import zlib from 'node:zlib';
import oxigraph from 'oxigraph';

const files = process.argv.slice(2);
if (files.length === 0 || files.some((f) => f.startsWith('-'))) {
    console.error('usage: count-model-graphs.mjs FILE.nq[.gz]...');
    process.exit(2);
}

const store = new oxigraph.Store();
for (const file of files) {
    try {
        let data = fs.readFileSync(file);
        if (file.endsWith('.gz')) data = zlib.gunzipSync(data);
        store.load(data.toString('utf8'), { format: 'application/n-quads' });
    } catch (error) {
        console.error(`${file}: ${error.message ?? error}`);
        process.exit(1);
    }
}

const query = `
PREFIX expr: <https://w3id.org/express#>
PREFIX list: <https://w3id.org/list#>
PREFIX owl:  <http://www.w3.org/2002/07/owl#>
SELECT ?g (COUNT(DISTINCT ?s) AS ?instances) WHERE {
  GRAPH ?g {
    ?s a ?class .
    FILTER (!STRSTARTS(STR(?class), STR(owl:)) && !STRSTARTS(STR(?class), STR(expr:)))
    FILTER (!CONTAINS(STR(?class), "_List") && !CONTAINS(STR(?class), "_EmptyList"))
    FILTER NOT EXISTS {
      ?s ?p ?o .
      VALUES ?p { expr:hasString expr:hasDouble expr:hasInteger expr:hasBoolean expr:hasHexBinary expr:hasLogical
                  expr:hasSet list:hasContents }
    }
  }
} GROUP BY ?g ORDER BY ?g`;
const statements = new Map();
for (const row of store.query('SELECT ?g (COUNT(*) AS ?n) WHERE { GRAPH ?g { ?s ?p ?o } } GROUP BY ?g'))
    statements.set(row.get('g').value, row.get('n').value);
for (const row of store.query(query)) {
    const graph = row.get('g').value;
    console.log(`${graph}\t${row.get('instances').value}\t${statements.get(graph)}`);
}
