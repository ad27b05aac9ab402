// The lint of the slide-show player and its tests: `npx eslint player tests/player` (a stage
// of scripts/test).
import js from '@eslint/js';
import globals from 'globals';

export default [
  { ignores: ['build/**', 'build-*/**', 'node_modules/**'] },
  {
    files: ['player/**/*.js', 'tests/player/**/*.js'],
    ...js.configs.recommended,
    languageOptions: {
      ecmaVersion: 'latest',
      sourceType: 'commonjs',
      globals: { ...globals.node },
    },
    rules: {
      ...js.configs.recommended.rules,
      'no-unused-vars': ['error', { args: 'after-used', argsIgnorePattern: '^_', caughtErrors: 'none' }],
      eqeqeq: ['error', 'always'],
      'no-var': 'error',
      'prefer-const': 'error',
      strict: ['error', 'global'],
    },
  },
  {
    // The player runs in visitors' browsers, also a few years old, and in node for its tests.
    files: ['player/quendrix-player.js'],
    languageOptions: {
      ecmaVersion: 2020,
      sourceType: 'script',
      globals: { ...globals.browser, module: 'readonly' },
    },
    rules: {
      strict: ['error', 'function'],
      // A page opened from the disk cannot read its pictures' pixels, and one engine has no
      // canvas filter: the player uses neither.
      'no-restricted-properties': ['error',
        { property: 'getImageData', message: 'the player never reads pixels back' },
        { property: 'putImageData', message: 'the player keeps no pixel copies' }],
      'no-restricted-syntax': ['error',
        { selector: "AssignmentExpression > MemberExpression.left[property.name='filter']", message: 'WebKit has no canvas filter' }],
    },
  },
];
