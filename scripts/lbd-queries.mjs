// Loads LBD output (and optionally the ifcOWL output of the same model) into an Oxigraph store and answers
// the questions in examples/queries/, printing every answer row, the load and query times and whether both
// shapes of the data give the same answers.
//
//   node scripts/lbd-queries.mjs MODEL.lbd.ttl [--ifcowl MODEL.ttl] [--repeat N] [--vocabularies DIR]
//
// Output lines, tab-separated: "load SHAPE SECONDS TRIPLES", "row QUERY VALUE...", "time QUERY SHAPE SECONDS",
// "same QUERY yes|no"; with --vocabularies (a folder of the BOT, BEO, MEP and furniture .ttl files),
// "undeclared IRI" for each class or property of those vocabularies the data uses and they do not declare.
// Exit status 1 when a file does not load or a query fails.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import oxigraph from 'oxigraph';

const queryFolder = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'examples', 'queries');
// Questions whose answers carry the same names and values in both shapes; the others count by class, and
// the classes differ (beo:Wall against ifc:IfcWallStandardCase).
const comparable = new Set(['storeys', 'walls', 'windows_by_wall']);

function usage(message) {
  console.error(`lbd-queries: ${message}`);
  console.error('usage: node scripts/lbd-queries.mjs MODEL.lbd.ttl [--ifcowl MODEL.ttl] [--repeat N]');
  process.exit(2);
}

const args = process.argv.slice(2);
let lbdFile = null, ifcOwlFile = null, repeat = 1, vocabularies = null;
for (let i = 0; i < args.length; ++i) {
  if (args[i] === '--ifcowl') ifcOwlFile = args[++i];
  else if (args[i] === '--repeat') repeat = Number(args[++i]);
  else if (args[i] === '--vocabularies') vocabularies = args[++i];
  else if (!lbdFile) lbdFile = args[i];
  else usage(`unexpected argument ${args[i]}`);
}
if (!lbdFile) usage('no LBD file given');
if (!(repeat >= 1)) usage('--repeat takes a positive number');

function seconds(start) {
  return Number(process.hrtime.bigint() - start) / 1e9;
}

function load(file, shape) {
  const store = new oxigraph.Store();
  const text = fs.readFileSync(file);
  const format = file.endsWith('.nt') ? 'application/n-triples' : 'text/turtle';
  const start = process.hrtime.bigint();
  store.load(text, { format, base_iri: 'file://' + path.resolve(file) });
  console.log(['load', shape, seconds(start).toFixed(3), store.size].join('\t'));
  return store;
}

// A value as both shapes write it: numbers by value, everything else by its text.
function plain(term) {
  if (!term) return '';
  if (term.termType === 'Literal' && /#(double|integer|decimal)$/.test(term.datatype.value)) {
    return String(Number(term.value));
  }
  return term.value;
}

function run(store, file) {
  const query = fs.readFileSync(file, 'utf8');
  let rows = null;
  const start = process.hrtime.bigint();
  for (let i = 0; i < repeat; ++i) rows = store.query(query);
  const time = seconds(start) / repeat;
  // The projected variables, an aggregate by the name it is bound to.
  const projection = query.match(/^SELECT (.*?) WHERE/m)[1].replace(/\([^()]*\([^()]*\)\s+AS\s+(\?\w+)\)/g, '$1');
  const variables = projection.match(/\?\w+/g);
  const lines = rows.map((row) => variables.map((v) => plain(row.get(v.slice(1)))).join('\t'));
  return { lines, time };
}

const queries = fs.readdirSync(queryFolder).filter((f) => f.endsWith('.rq') && !f.endsWith('.ifcowl.rq')).sort();
const lbd = load(lbdFile, 'lbd');
const ifcOwl = ifcOwlFile ? load(ifcOwlFile, 'ifcowl') : null;
for (const file of queries) {
  const name = file.slice(0, -3);
  const answer = run(lbd, path.join(queryFolder, file));
  for (const line of answer.lines) console.log(`row\t${name}\t${line}`);
  console.log(['time', name, 'lbd', answer.time.toFixed(4)].join('\t'));
  const other = path.join(queryFolder, `${name}.ifcowl.rq`);
  if (!ifcOwl || !fs.existsSync(other)) continue;
  const ifcAnswer = run(ifcOwl, other);
  console.log(['time', name, 'ifcowl', ifcAnswer.time.toFixed(4)].join('\t'));
  if (comparable.has(name)) {
    const same = JSON.stringify([...answer.lines].sort()) === JSON.stringify([...ifcAnswer.lines].sort());
    console.log(['same', name, same ? 'yes' : 'no'].join('\t'));
    if (!same) {
      for (const line of ifcAnswer.lines) if (!answer.lines.includes(line)) console.log(`only-ifcowl\t${name}\t${line}`);
      for (const line of answer.lines) if (!ifcAnswer.lines.includes(line)) console.log(`only-lbd\t${name}\t${line}`);
    }
  }
}

if (vocabularies) {
  const declared = new oxigraph.Store();
  for (const file of fs.readdirSync(vocabularies).filter((f) => f.endsWith('.ttl')).sort()) {
    declared.load(fs.readFileSync(path.join(vocabularies, file)), { format: 'text/turtle' });
  }
  const namespaces = declared.query('SELECT DISTINCT ?ns WHERE { ?o a <http://www.w3.org/2002/07/owl#Ontology> . ' +
    'BIND (IF(STRENDS(STR(?o), "#") || STRENDS(STR(?o), "/"), STR(?o), CONCAT(STR(?o), "#")) AS ?ns) }')
    .map((row) => row.get('ns').value);
  const used = lbd.query('SELECT DISTINCT ?term WHERE { { ?s a ?term } UNION { ?s ?term ?o } }')
    .map((row) => row.get('term').value)
    .filter((iri) => namespaces.some((ns) => iri.startsWith(ns)));
  for (const iri of used.sort()) {
    if (declared.match(oxigraph.namedNode(iri), oxigraph.namedNode('http://www.w3.org/1999/02/22-rdf-syntax-ns#type'), null).length === 0) {
      console.log(`undeclared\t${iri}`);
    }
  }
  console.log(`checked\t${used.length}`);
}
