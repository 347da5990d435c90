#!/usr/bin/env node
// Validates RDF data against SHACL shapes with shacl-engine and prints the report, one line per result.
// Usage: node scripts/validate-shacl.mjs DATA SHAPES   (Turtle or N-Triples, by content)
// Exit status: 0 the data conforms, 1 it does not, 2 usage error or a file that cannot be read.
import fs from 'node:fs'
import rdf from 'rdf-ext'
import { Parser, Store } from 'n3'
import { Validator } from 'shacl-engine'

const [dataFile, shapesFile] = process.argv.slice(2)
if (!dataFile || !shapesFile || process.argv.length > 4) {
  console.error('usage: validate-shacl.mjs DATA SHAPES')
  process.exit(2)
}

const prefixes = {}

function load (file) {
  let text
  try {
    text = fs.readFileSync(file, 'utf8')
  } catch (error) {
    console.error(`validate-shacl: ${file}: ${error.message}`)
    process.exit(2)
  }
  // n3's store holds a large model in a fraction of the memory and time of a general dataset.
  const dataset = new Store()
  try {
    const parser = new Parser()
    const quads = parser.parse(text, null, (prefix, iri) => { prefixes[prefix] = iri.value })
    for (const quad of quads) dataset.add(quad)
  } catch (error) {
    console.error(`validate-shacl: ${file}: ${error.message}`)
    process.exit(2)
  }
  return dataset
}

// The shortest prefixed form of an IRI, so that lines stay readable.
function show (term) {
  if (!term) return '-'
  if (term.termType === 'Literal') return JSON.stringify(term.value)
  if (term.termType === 'BlankNode') return `_:${term.value}`
  let best = `<${term.value}>`
  for (const [prefix, iri] of Object.entries(prefixes)) {
    if (iri && term.value.startsWith(iri)) {
      const local = term.value.slice(iri.length)
      if (/^[A-Za-z0-9_.-]*$/.test(local) && local.length + prefix.length + 1 < best.length) best = `${prefix}:${local}`
    }
  }
  return best
}

function showPath (path) {
  if (!path) return '-'
  return path.map(step => step.predicates.map(p => (step.start === 'object' ? '^' : '') + show(p)).join('|') +
    (step.quantifier && step.quantifier !== 'one' ? { zeroOrMore: '*', oneOrMore: '+', zeroOrOne: '?' }[step.quantifier] : '')).join('/')
}

const data = load(dataFile)
const shapes = load(shapesFile)
const validator = new Validator(shapes, { factory: rdf })
const report = await validator.validate({ dataset: data })

const lines = []
for (const result of report.results) {
  const message = result.message.map(m => m.value).join('; ')
  const component = show(result.constraintComponent)
  lines.push(`${show(result.focusNode && result.focusNode.term)} ${showPath(result.path)}: ${message} ` +
    `[${component}${result.value ? ' value ' + show(result.value.term) : ''}]`)
}
lines.sort()
for (const line of lines) console.log(line)
console.log(report.conforms ? 'conforms' : `${lines.length} violation${lines.length === 1 ? '' : 's'}`)
process.exit(report.conforms ? 0 : 1)
