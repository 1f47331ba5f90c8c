// The winget manifests that packaging/winget/make-manifests.sh writes for
// the Windows installer: each valid against its schema of winget's manifest
// version 1.6.0 (tests/winget/, with Debian's ajv and js-yaml), and filled
// from the installer itself: its version, ProductCode, UpgradeCode and
// SHA-256, the given address, both scopes. The schemas must also reject
// manifests with a broken field, so that a validator that accepts anything
// cannot pass.
// Usage: node winget_manifests_test.js MAKE_MANIFESTS MSI SCHEMAS
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const Ajv = require('ajv');
const yaml = require('js-yaml');

const [makeManifests, msi, schemas] = process.argv.slice(2);
const identifier = 'MuenzexperimentAuthors.Muenzexperiment';

function property(name) {
  const table = execFileSync('msiinfo', ['export', msi, 'Property'], { encoding: 'utf8' });
  const row = table.split('\r\n').find((line) => line.startsWith(name + '\t'));
  return row === undefined ? undefined : row.slice(name.length + 1);
}

const version = property('ProductVersion');
const url = `https://example.org/downloads/muenzexperiment-${version}-x64.msi`;
const output = fs.mkdtempSync(path.join(os.tmpdir(), 'winget-'));
try {
  execFileSync(makeManifests, [msi, url, output], { stdio: 'inherit' });
  const read = (suffix) => yaml.load(fs.readFileSync(path.join(output, `${identifier}${suffix}.yaml`), 'utf8'));
  const manifests = {
    version: read(''),
    installer: read('.installer'),
    defaultLocale: read('.locale.de-DE'),
  };

  const ajv = new Ajv({ allErrors: true });
  ajv.addSchema(JSON.parse(fs.readFileSync(path.join(schemas, 'common.schema.json'), 'utf8')));
  const validators = {};
  for (const type of Object.keys(manifests)) {
    validators[type] = ajv.compile(JSON.parse(fs.readFileSync(path.join(schemas, `${type}.schema.json`), 'utf8')));
    assert.ok(validators[type](manifests[type]), `${type}: ${ajv.errorsText(validators[type].errors)}`);
    assert.equal(manifests[type].PackageIdentifier, identifier, type);
    assert.equal(manifests[type].PackageVersion, version, type);
  }

  const sha256 = crypto.createHash('sha256').update(fs.readFileSync(msi)).digest('hex').toUpperCase();
  const installers = manifests.installer.Installers;
  assert.deepEqual(installers.map((i) => i.Scope).sort(), ['machine', 'user']);
  for (const i of installers) {
    assert.equal(i.InstallerUrl, url);
    assert.equal(i.InstallerSha256, sha256);
    assert.equal(i.ProductCode, property('ProductCode'));
    assert.deepEqual(i.AppsAndFeaturesEntries, [{
      DisplayName: property('ProductName'),
      Publisher: property('Manufacturer'),
      DisplayVersion: version,
      ProductCode: property('ProductCode'),
      UpgradeCode: property('UpgradeCode'),
    }]);
  }
  assert.equal(installers.find((i) => i.Scope === 'user').InstallerSwitches.Custom, 'MSIINSTALLPERUSER=1');
  assert.equal(manifests.installer.InstallerType, 'msi');
  assert.equal(manifests.defaultLocale.Publisher, property('Manufacturer'));

  const broken = [
    ['version', (m) => { m.ManifestVersion = '1.5.0'; }],
    ['version', (m) => { m.PackageIdentifier = 'Muenzexperiment'; }],
    ['installer', (m) => { m.Installers[0].InstallerSha256 = sha256.slice(1); }],
    ['installer', (m) => { m.Installers[0].Scope = 'system'; }],
    ['installer', (m) => { m.Installers[0].InstallerUrl = 'ftp://example.org/a.msi'; }],
    ['defaultLocale', (m) => { delete m.License; }],
    ['defaultLocale', (m) => { m.Moniker = 'two words'; }],
  ];
  for (const [type, breakIt] of broken) {
    const manifest = structuredClone(manifests[type]);
    breakIt(manifest);
    assert.ok(!validators[type](manifest), `${type}: accepted ${JSON.stringify(manifest)}`);
  }
  console.log(`winget manifests of ${version}: valid, filled from ${path.basename(msi)}`);
} finally {
  fs.rmSync(output, { recursive: true, force: true });
}
