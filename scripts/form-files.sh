# Sourced by check-form.sh and the pre-commit hook: the C++ files whose layout
# clang-format keeps, from the project's root. The tests keep their tables
# laid out by hand, one case a row, which the tool would break up.
form_files() {
  git ls-files -- '*.cpp' '*.h' |
    grep -E '^(numbers|panels|expr|solvers|exact|steps|graph|app|bench|fuzz)/'
}
