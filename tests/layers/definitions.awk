# The free functions a .cpp file defines, one name a line: those at the
# file's top level in a named namespace, not members, not those of an
# anonymous namespace. Written for the tree's own (clang-format) layout.
function flush(   text, head, name, n, parts, qualifier) {
  text = statement
  statement = ""
  collecting = 0
  if (text !~ /\{[^}]*$/ && text !~ /\{.*\}[[:space:]]*$/) return
  if (text ~ /;[[:space:]]*$/) return
  head = text
  sub(/\(.*/, "", head)
  n = split(head, parts, /[[:space:]*&]+/)
  name = parts[n]
  if (name !~ /^[A-Za-z_:][A-Za-z0-9_:]*$/) return
  if (name ~ /::/) {
    qualifier = name
    sub(/::[^:]*$/, "", qualifier)
    sub(/.*::/, "", qualifier)
    if (qualifier ~ /^[A-Z]/) return
    sub(/.*::/, "", name)
  }
  if (name !~ /^[A-Z]/) return
  if (name ~ /^(TEST|TEST_F|TEST_P|INSTANTIATE_TEST_SUITE_P)$/) return
  print name
}
/^namespace[[:space:]]*\{/ { depth[++top] = "anonymous"; next }
/^namespace[[:space:]]+[A-Za-z_:]+[[:space:]]*\{/ { depth[++top] = "named"; next }
/^\}[[:space:]]*\/\/[[:space:]]*namespace/ { if (top > 0) top--; next }
collecting { statement = statement " " $0; if ($0 ~ /[{;][[:space:]]*$/ || $0 ~ /\}[[:space:]]*$/) flush(); next }
/^[A-Za-z_]/ && /\(/ && !/^(static|template|using|typedef|class|struct|enum|namespace|extern|return|if|for|while|switch)[[:space:]<]/ {
  inside_anonymous = 0
  for (i = 1; i <= top; i++) if (depth[i] == "anonymous") inside_anonymous = 1
  if (inside_anonymous) next
  statement = $0
  collecting = 1
  if ($0 ~ /[{;][[:space:]]*$/ || $0 ~ /\}[[:space:]]*$/) flush()
}
