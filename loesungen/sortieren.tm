0
0
10

a
bba
0
0
4
 
 
S
0
0
0
a
a
R
0
0
1
b
b
R
0
1
4
 
 
S
0
1
2
a
b
L
0
1
1
b
b
R
0
2
3
b
a
L
0
3
0
 
 
R
0
3
3
a
a
L
0
3
3
b
b
L
0
