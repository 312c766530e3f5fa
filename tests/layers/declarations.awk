# The free functions a header declares, one name a line; inline ones are
# definitions, not declarations. Written for the tree's own layout.
function flush(   text, head, name, n, parts) {
  text = statement
  statement = ""
  collecting = 0
  if (text !~ /;[[:space:]]*$/) return
  if (text ~ /\{/) return
  head = text
  sub(/\(.*/, "", head)
  n = split(head, parts, /[[:space:]*&]+/)
  name = parts[n]
  if (name !~ /^[A-Z][A-Za-z0-9_]*$/) return
  print name
}
collecting { statement = statement " " $0; if ($0 ~ /[{;][[:space:]]*$/ || $0 ~ /\}[[:space:]]*$/) flush(); next }
/^[A-Za-z_\[]/ && /\(/ && !/^(static|template|using|typedef|class|struct|enum|namespace|extern|inline|constexpr|friend|#)[[:space:]<]/ {
  statement = $0
  collecting = 1
  if ($0 ~ /[{;][[:space:]]*$/ || $0 ~ /\}[[:space:]]*$/) flush()
}
