// 科学计算器: an expression with powers, functions and the constants pi and e.

export const SCIENTIFIC_DEFAULT = "sqrt(2)^2 + sin(0)";
export const EXPRESSION_ERROR = "算式不对";

type Token = { kind: "number"; value: number } | { kind: "name"; value: string } | { kind: "op"; value: string };

const FUNCTIONS: Record<string, (x: number) => number> = {
  sin: Math.sin,
  cos: Math.cos,
  tan: Math.tan,
  sqrt: Math.sqrt,
  log: Math.log10,
  ln: Math.log,
  abs: Math.abs,
};
const CONSTANTS: Record<string, number> = { pi: Math.PI, e: Math.E };

class ExpressionError extends Error {}

function tokenize(text: string): Token[] {
  const source = text.replace(/\s+/g, "").replace(/π/g, "pi");
  const tokens: Token[] = [];
  const pattern = /[0-9.]+|[A-Za-z]+|[-+*/^(),]/y;
  while (pattern.lastIndex < source.length) {
    const start = pattern.lastIndex;
    const match = pattern.exec(source);
    if (!match) throw new ExpressionError(`unexpected character at ${start}`);
    const piece = match[0];
    if (/^[0-9.]/.test(piece)) {
      const value = Number(piece);
      if (Number.isNaN(value)) throw new ExpressionError("bad number");
      tokens.push({ kind: "number", value });
    } else if (/^[A-Za-z]/.test(piece)) tokens.push({ kind: "name", value: piece });
    else tokens.push({ kind: "op", value: piece });
  }
  return tokens;
}

/** Recursive descent: sum > term > power (right-associative) > unary minus > primary. */
class Parser {
  private at = 0;
  constructor(private readonly tokens: Token[]) {}

  parse(): number {
    const value = this.sum();
    if (this.at !== this.tokens.length) throw new ExpressionError("tokens left over");
    return value;
  }

  private peekOp(...ops: string[]): string | null {
    const t = this.tokens[this.at];
    return t && t.kind === "op" && ops.includes(t.value) ? t.value : null;
  }

  private expect(op: string): void {
    if (!this.peekOp(op)) throw new ExpressionError(`expected ${op}`);
    this.at++;
  }

  private sum(): number {
    let value = this.term();
    for (let op = this.peekOp("+", "-"); op; op = this.peekOp("+", "-")) {
      this.at++;
      value = op === "+" ? value + this.term() : value - this.term();
    }
    return value;
  }

  private term(): number {
    let value = this.power();
    for (let op = this.peekOp("*", "/"); op; op = this.peekOp("*", "/")) {
      this.at++;
      value = op === "*" ? value * this.power() : value / this.power();
    }
    return value;
  }

  private power(): number {
    const base = this.unary();
    if (this.peekOp("^")) {
      this.at++;
      return base ** this.power();
    }
    return base;
  }

  private unary(): number {
    if (this.peekOp("-")) {
      this.at++;
      return -this.unary();
    }
    return this.primary();
  }

  private primary(): number {
    const t = this.tokens[this.at];
    if (!t) throw new ExpressionError("unexpected end");
    if (t.kind === "number") {
      this.at++;
      return t.value;
    }
    if (t.kind === "name") {
      this.at++;
      if (t.value in CONSTANTS) return CONSTANTS[t.value];
      const fn = FUNCTIONS[t.value];
      if (!fn) throw new ExpressionError(`unknown name ${t.value}`);
      this.expect("(");
      const arg = this.sum();
      this.expect(")");
      return fn(arg);
    }
    if (t.value === "(") {
      this.at++;
      const value = this.sum();
      this.expect(")");
      return value;
    }
    throw new ExpressionError(`unexpected ${t.value}`);
  }
}

/** The finite value of the expression; throws when the text is not a valid expression. */
export function evaluateExpression(text: string): number {
  const value = new Parser(tokenize(text)).parse();
  if (!Number.isFinite(value)) throw new ExpressionError("result is not finite");
  return value;
}

/** The result line: the value in shortest form, or "算式不对". */
export function scientificResultText(text: string): string {
  try {
    return String(evaluateExpression(text));
  } catch {
    // Any failure, including a stack overflow on absurd nesting, is the same wrong expression.
    return EXPRESSION_ERROR;
  }
}
