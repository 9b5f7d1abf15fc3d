-- The bundled sample database: a small wholesale business (regions, customers,
-- suppliers, products, staff, orders, payments) with a few thousand rows made
-- by recursive queries from fixed pseudo-random expressions, so every build
-- gives the same file. It shows what the schema tree can show: primary and
-- foreign keys, unique, multi-column, descending and partial indexes, views,
-- an AUTOINCREMENT table (sqlite_sequence), statistics (sqlite_stat1), a
-- WITHOUT ROWID table, a generated column, defaults, and a full-text table.

PRAGMA foreign_keys = ON;
PRAGMA user_version = 3;
PRAGMA application_id = 1330795628;

BEGIN;

CREATE TABLE regions (
    region_id   INTEGER PRIMARY KEY,
    name        VARCHAR(40) NOT NULL UNIQUE,
    sales_tax   REAL NOT NULL DEFAULT 0.0
);

CREATE TABLE customers (
    customer_id  INTEGER PRIMARY KEY AUTOINCREMENT,
    name         VARCHAR(80) NOT NULL,
    email        VARCHAR(120) UNIQUE,
    region_id    INTEGER NOT NULL REFERENCES regions (region_id),
    created_on   DATE NOT NULL DEFAULT (date('now')),
    credit_limit MONEY NOT NULL DEFAULT 1000,
    active       BOOLEAN NOT NULL DEFAULT 1
);

CREATE TABLE suppliers (
    supplier_id INTEGER PRIMARY KEY,
    name        VARCHAR(80) NOT NULL,
    country     VARCHAR(40),
    phone       VARCHAR(24)
);

CREATE TABLE categories (
    category_id INTEGER PRIMARY KEY,
    name        VARCHAR(40) NOT NULL UNIQUE,
    description CLOB
);

CREATE TABLE products (
    product_id     INTEGER PRIMARY KEY,
    sku            CHAR(10) NOT NULL,
    name           VARCHAR(80) NOT NULL,
    category_id    INTEGER NOT NULL REFERENCES categories (category_id),
    supplier_id    INTEGER REFERENCES suppliers (supplier_id),
    unit_price     DECIMAL(10, 2) NOT NULL CHECK (unit_price >= 0),
    units_in_stock INTEGER NOT NULL DEFAULT 0,
    reorder_level  INTEGER NOT NULL DEFAULT 10,
    discontinued   BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE employees (
    employee_id INTEGER PRIMARY KEY,
    first_name  VARCHAR(40) NOT NULL,
    last_name   VARCHAR(40) NOT NULL,
    title       VARCHAR(60),
    reports_to  INTEGER REFERENCES employees (employee_id),
    hired_on    DATE NOT NULL,
    full_name   TEXT GENERATED ALWAYS AS (first_name || ' ' || last_name) VIRTUAL
);

CREATE TABLE orders (
    order_id     INTEGER PRIMARY KEY,
    customer_id  INTEGER NOT NULL REFERENCES customers (customer_id),
    employee_id  INTEGER REFERENCES employees (employee_id),
    ordered_at   DATETIME NOT NULL,
    shipped_at   DATETIME,
    status       TEXT NOT NULL DEFAULT 'open' CHECK (status IN ('open', 'shipped', 'cancelled')),
    freight      REAL NOT NULL DEFAULT 0
);

-- One row per product on an order; the key is the pair, so no rowid is kept.
CREATE TABLE order_lines (
    order_id   INTEGER NOT NULL REFERENCES orders (order_id) ON DELETE CASCADE,
    product_id INTEGER NOT NULL REFERENCES products (product_id),
    quantity   INTEGER NOT NULL CHECK (quantity > 0),
    unit_price DECIMAL(10, 2) NOT NULL,
    discount   REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (order_id, product_id)
) WITHOUT ROWID;

CREATE TABLE payments (
    payment_id INTEGER PRIMARY KEY AUTOINCREMENT,
    order_id   INTEGER NOT NULL REFERENCES orders (order_id),
    paid_on    DATE NOT NULL,
    amount     MONEY NOT NULL,
    method     VARCHAR(12) NOT NULL DEFAULT 'invoice'
);

CREATE TABLE price_changes (
    change_id  INTEGER PRIMARY KEY,
    product_id INTEGER NOT NULL REFERENCES products (product_id),
    changed_at DATETIME NOT NULL,
    old_price  DECIMAL(10, 2),
    new_price  DECIMAL(10, 2) NOT NULL
);

-- Product descriptions searchable by word.
CREATE VIRTUAL TABLE product_docs USING fts5(title, body);

-- ---- rows ----

INSERT INTO regions (region_id, name, sales_tax) VALUES
    (1, 'North', 0.07), (2, 'South', 0.06), (3, 'East', 0.075), (4, 'West', 0.08),
    (5, 'Central', 0.065), (6, 'Coastal', 0.07), (7, 'Highlands', 0.05), (8, 'Islands', 0.09);

INSERT INTO categories (category_id, name, description) VALUES
    (1, 'Beverages', 'Coffee, tea, juices and soft drinks'),
    (2, 'Condiments', 'Sauces, spreads, dressings and seasonings'),
    (3, 'Confections', 'Sweets, biscuits and cakes'),
    (4, 'Dairy', 'Cheeses, butter and cream'),
    (5, 'Grains', 'Bread, crackers, pasta and cereal'),
    (6, 'Meat', 'Fresh and cured meats'),
    (7, 'Produce', 'Dried fruit and vegetables'),
    (8, 'Seafood', 'Fish, shellfish and seaweed'),
    (9, 'Frozen', 'Frozen meals and desserts'),
    (10, 'Household', 'Cleaning and kitchen supplies'),
    (11, 'Bakery', 'Fresh pastries and loaves'),
    (12, 'Snacks', 'Nuts, chips and crisps');

CREATE TEMP TABLE words (kind TEXT, n INTEGER, word TEXT);
INSERT INTO words VALUES
    ('first', 0, 'Ada'), ('first', 1, 'Bruno'), ('first', 2, 'Clara'), ('first', 3, 'Dev'),
    ('first', 4, 'Elena'), ('first', 5, 'Farid'), ('first', 6, 'Greta'), ('first', 7, 'Hugo'),
    ('first', 8, 'Ines'), ('first', 9, 'Jonas'), ('first', 10, 'Kira'), ('first', 11, 'Liam'),
    ('first', 12, 'Mira'), ('first', 13, 'Nils'), ('first', 14, 'Olga'), ('first', 15, 'Pavel'),
    ('last', 0, 'Arden'), ('last', 1, 'Brook'), ('last', 2, 'Castell'), ('last', 3, 'Dunmore'),
    ('last', 4, 'Ellery'), ('last', 5, 'Fenwick'), ('last', 6, 'Garrow'), ('last', 7, 'Holt'),
    ('last', 8, 'Ivers'), ('last', 9, 'Jessop'), ('last', 10, 'Kettle'), ('last', 11, 'Lorne'),
    ('last', 12, 'Marsh'), ('last', 13, 'Norwood'), ('last', 14, 'Oakes'), ('last', 15, 'Pryor'),
    ('trade', 0, 'Trading'), ('trade', 1, 'Foods'), ('trade', 2, 'Provisions'), ('trade', 3, 'Market'),
    ('trade', 4, 'Supply'), ('trade', 5, 'Wholesale'), ('trade', 6, 'Deli'), ('trade', 7, 'Grocers'),
    ('adj', 0, 'Golden'), ('adj', 1, 'Smoked'), ('adj', 2, 'Organic'), ('adj', 3, 'Classic'),
    ('adj', 4, 'Spiced'), ('adj', 5, 'Fresh'), ('adj', 6, 'Roasted'), ('adj', 7, 'Wild'),
    ('adj', 8, 'Sweet'), ('adj', 9, 'Aged'),
    ('noun', 0, 'Blend'), ('noun', 1, 'Preserve'), ('noun', 2, 'Selection'), ('noun', 3, 'Reserve'),
    ('noun', 4, 'Mix'), ('noun', 5, 'Crunch'), ('noun', 6, 'Platter'), ('noun', 7, 'Harvest'),
    ('noun', 8, 'Delight'), ('noun', 9, 'Batch'),
    ('country', 0, 'Norway'), ('country', 1, 'Portugal'), ('country', 2, 'Japan'), ('country', 3, 'Chile'),
    ('country', 4, 'Canada'), ('country', 5, 'Italy'), ('country', 6, 'Kenya'), ('country', 7, 'Vietnam');

INSERT INTO suppliers (supplier_id, name, country, phone)
WITH RECURSIVE seq(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM seq WHERE i < 30)
SELECT i,
       (SELECT word FROM words WHERE kind = 'last' AND n = (i * 7) % 16) || ' '
           || (SELECT word FROM words WHERE kind = 'trade' AND n = i % 8),
       (SELECT word FROM words WHERE kind = 'country' AND n = (i * 3) % 8),
       CASE WHEN i % 5 = 0 THEN NULL ELSE printf('+%d %03d %04d', 10 + i % 80, (i * 37) % 1000, (i * 7919) % 10000) END
FROM seq;

INSERT INTO customers (name, email, region_id, created_on, credit_limit, active)
WITH RECURSIVE seq(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM seq WHERE i < 600)
SELECT (SELECT word FROM words WHERE kind = 'first' AND n = (i * 5) % 16) || ' '
           || (SELECT word FROM words WHERE kind = 'last' AND n = (i * 11 + i / 16) % 16),
       CASE WHEN i % 9 = 0 THEN NULL ELSE printf('customer%04d@example.org', i) END,
       1 + (i * 13) % 8,
       date('2021-01-01', printf('+%d days', (i * 97) % 1095)),
       500 * (1 + (i * 31) % 20),
       (i % 23) <> 0
FROM seq;

INSERT INTO products (product_id, sku, name, category_id, supplier_id, unit_price, units_in_stock, reorder_level, discontinued)
WITH RECURSIVE seq(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM seq WHERE i < 240)
SELECT i,
       printf('SKU-%05d', (i * 7919) % 100000),
       (SELECT word FROM words WHERE kind = 'adj' AND n = (i * 3) % 10) || ' '
           || (SELECT name FROM categories WHERE category_id = 1 + i % 12) || ' '
           || (SELECT word FROM words WHERE kind = 'noun' AND n = (i * 7) % 10) || printf(' %d', i),
       1 + i % 12,
       CASE WHEN i % 17 = 0 THEN NULL ELSE 1 + (i * 7) % 30 END,
       round(2.5 + ((i * 104729) % 9000) / 100.0, 2),
       (i * 53) % 140,
       5 * (1 + i % 6),
       (i % 19) = 0
FROM seq;

INSERT INTO employees (employee_id, first_name, last_name, title, reports_to, hired_on)
WITH RECURSIVE seq(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM seq WHERE i < 24)
SELECT i,
       (SELECT word FROM words WHERE kind = 'first' AND n = (i * 3 + 1) % 16),
       (SELECT word FROM words WHERE kind = 'last' AND n = (i * 5 + 2) % 16),
       CASE WHEN i = 1 THEN 'Managing Director'
            WHEN i <= 4 THEN 'Sales Manager'
            WHEN i % 3 = 0 THEN 'Account Executive'
            ELSE 'Sales Representative' END,
       CASE WHEN i = 1 THEN NULL WHEN i <= 4 THEN 1 ELSE 2 + i % 3 END,
       date('2015-03-01', printf('+%d days', (i * 211) % 2900))
FROM seq;

INSERT INTO orders (order_id, customer_id, employee_id, ordered_at, shipped_at, status, freight)
WITH RECURSIVE seq(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM seq WHERE i < 2400),
     o(i, at) AS (SELECT i, datetime('2023-01-01 08:00:00', printf('+%d minutes', i * 431 + (i * 7) % 300)) FROM seq)
SELECT i,
       1 + (i * 7919) % 600,
       5 + (i * 13) % 20,
       at,
       CASE WHEN i % 11 = 0 OR i > 2330 THEN NULL ELSE datetime(at, printf('+%d hours', 20 + (i * 17) % 100)) END,
       CASE WHEN i % 37 = 0 THEN 'cancelled' WHEN i % 11 = 0 OR i > 2330 THEN 'open' ELSE 'shipped' END,
       round(((i * 2654435761) % 5000) / 100.0, 2)
FROM o;

-- Two or three lines per order, each on a different product.
INSERT INTO order_lines (order_id, product_id, quantity, unit_price, discount)
WITH RECURSIVE line(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM line WHERE k < 2)
SELECT o.order_id,
       p.product_id,
       1 + (o.order_id * 31 + line.k * 7) % 24,
       p.unit_price,
       CASE WHEN (o.order_id + line.k) % 10 = 0 THEN 0.1 WHEN (o.order_id + line.k) % 25 = 0 THEN 0.25 ELSE 0 END
FROM orders AS o
JOIN line ON line.k < 2 + o.order_id % 2
JOIN products AS p ON p.product_id = 1 + (o.order_id * 17 + line.k * 83) % 240;

INSERT INTO payments (order_id, paid_on, amount, method)
SELECT o.order_id,
       date(o.shipped_at, printf('+%d days', (o.order_id * 3) % 45)),
       round((SELECT sum(l.quantity * l.unit_price * (1 - l.discount)) FROM order_lines AS l
              WHERE l.order_id = o.order_id) + o.freight, 2),
       CASE o.order_id % 4 WHEN 0 THEN 'card' WHEN 1 THEN 'transfer' ELSE 'invoice' END
FROM orders AS o
WHERE o.status = 'shipped' AND o.order_id % 13 <> 0;

INSERT INTO price_changes (product_id, changed_at, old_price, new_price)
SELECT p.product_id,
       datetime('2023-06-01 09:00:00', printf('+%d days', (p.product_id * 29) % 300)),
       round(p.unit_price * 0.92, 2),
       p.unit_price
FROM products AS p
WHERE p.product_id % 3 = 0;

INSERT INTO product_docs (rowid, title, body)
SELECT p.product_id, p.name,
       'A ' || lower((SELECT word FROM words WHERE kind = 'adj' AND n = (p.product_id * 3) % 10)) || ' '
           || lower(c.name) || ' product from ' || coalesce(s.country, 'several countries')
           || '. ' || c.description || '. Keep in a cool, dry place.'
FROM products AS p
JOIN categories AS c USING (category_id)
LEFT JOIN suppliers AS s USING (supplier_id);

DROP TABLE temp.words;

-- ---- indexes ----

CREATE UNIQUE INDEX products_sku ON products (sku);
CREATE INDEX products_category ON products (category_id, unit_price);
CREATE INDEX customers_region_name ON customers (region_id, name COLLATE NOCASE);
CREATE INDEX orders_customer_date ON orders (customer_id, ordered_at DESC);
CREATE INDEX orders_newest ON orders (ordered_at DESC);
-- Only the orders still waiting to be shipped.
CREATE INDEX orders_unshipped ON orders (ordered_at) WHERE shipped_at IS NULL AND status = 'open';
CREATE INDEX order_lines_product ON order_lines (product_id);
CREATE INDEX payments_order ON payments (order_id);
CREATE INDEX employees_manager ON employees (reports_to);

-- ---- views ----

CREATE VIEW order_totals AS
SELECT o.order_id, o.customer_id, o.ordered_at, o.status,
       round(sum(l.quantity * l.unit_price * (1 - l.discount)), 2) AS goods,
       o.freight,
       round(sum(l.quantity * l.unit_price * (1 - l.discount)) + o.freight, 2) AS total
FROM orders AS o
JOIN order_lines AS l ON l.order_id = o.order_id
GROUP BY o.order_id;

CREATE VIEW customer_sales AS
SELECT c.customer_id, c.name, r.name AS region, count(t.order_id) AS orders, round(sum(t.total), 2) AS revenue
FROM customers AS c
JOIN regions AS r ON r.region_id = c.region_id
LEFT JOIN order_totals AS t ON t.customer_id = c.customer_id AND t.status <> 'cancelled'
GROUP BY c.customer_id;

CREATE VIEW products_to_reorder AS
SELECT p.product_id, p.sku, p.name, p.units_in_stock, p.reorder_level, s.name AS supplier
FROM products AS p
LEFT JOIN suppliers AS s ON s.supplier_id = p.supplier_id
WHERE p.discontinued = 0 AND p.units_in_stock <= p.reorder_level
ORDER BY p.units_in_stock;

CREATE VIEW open_orders AS
SELECT o.order_id, o.ordered_at, c.name AS customer, e.full_name AS taken_by
FROM orders AS o
JOIN customers AS c ON c.customer_id = o.customer_id
LEFT JOIN employees AS e ON e.employee_id = o.employee_id
WHERE o.status = 'open';

COMMIT;

ANALYZE;
